#pragma once

#include <thread>

// Reads the system's font configuration and font cache on a thread of its own, begun as the
// object is made: on Linux that takes about as long as the toolkit's connection to the display,
// which the program makes meanwhile. Before the first font is used, wait() (or the end of the
// object) lets it finish, so the toolkit finds the reading done instead of doing it again.
class FontSystemWarmUp {
public:
    FontSystemWarmUp();
    ~FontSystemWarmUp();
    FontSystemWarmUp(const FontSystemWarmUp &) = delete;
    FontSystemWarmUp &operator=(const FontSystemWarmUp &) = delete;

    void wait();

private:
    std::thread reading_;
};

#pragma once

#include <QString>

// Makes a folder the process's current directory while alive, then makes the one that was
// current before it current again, whatever the test changed it to meanwhile.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const QString &folder);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder &) = delete;
    ScopedCurrentFolder &operator=(const ScopedCurrentFolder &) = delete;

    // False when the folder could not be made current; the previous one then still is.
    bool entered() const { return entered_; }

private:
    QString previous_;
    bool entered_ = false;
};

#pragma once

#include <QDate>

#include <thread>

// Fills the months the grid shows first, today's and the one after it, on a thread of its own
// begun as the object is made, and throws the result away: what takes longest in that fill,
// reading ICU's Japanese calendar and working out the solar terms and 雑節 of each year, is
// then done once the grid asks for the months (the calendar's tables are shared and locked),
// while the program meanwhile connects to the display and builds its window. The object's end
// waits for the thread.
class CalendarWarmUp {
public:
    explicit CalendarWarmUp(const QDate &today);
    ~CalendarWarmUp();
    CalendarWarmUp(const CalendarWarmUp &) = delete;
    CalendarWarmUp &operator=(const CalendarWarmUp &) = delete;

private:
    std::thread filling_;
};

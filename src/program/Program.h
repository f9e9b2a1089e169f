#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

struct AppServices;
class QWidget;

// What a developer tool built around the program may add to it (the screenshot tool, the
// start-up measurement). The program itself runs with none: its configuration is its settings
// file alone.
struct ProgramHooks {
    std::optional<QDateTime> pinnedNow; // a fixed "now" instead of the clock
    std::optional<QString> programFolder; // in place of the executable's folder
    std::function<void(AppServices &, QWidget *)> started; // once the main window is up
};

// Creates the application and the real services, runs start-up and then the event loop.
int runProgram(int &argc, char **argv, const ProgramHooks &hooks = {});

#pragma once

#include <functional>

class QMenu;
class QMenuBar;

// The menu "移動": the moves between days, each with its key, so that the keys can be found.
// The keys work from anywhere in the window, the entry box included, and type nothing there.
namespace NavigationMenu {

enum class Step {
    PreviousDay, // Alt+←
    NextDay, // Alt+→
    PreviousWeek, // Alt+↑: the same weekday a week before
    NextWeek, // Alt+↓
    PreviousMonth, // Alt+PgUp: as "<"
    NextMonth, // Alt+PgDn: as ">"
    Today, // Alt+Home: as "■"
};

// Adds the menu at the end of bar; go runs the chosen step.
QMenu *add(QMenuBar *bar, std::function<void(Step)> go);

} // namespace NavigationMenu

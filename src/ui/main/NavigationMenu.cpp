#include "ui/main/NavigationMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace NavigationMenu {

QMenu *add(QMenuBar *bar, std::function<void(Step)> go)
{
    struct Item {
        const char *name;
        const char16_t *caption;
        QKeyCombination key;
        Step step;
    };
    static const Item items[] = {
        { "mnuprevday", u"前の日", Qt::ALT | Qt::Key_Left, Step::PreviousDay },
        { "mnunextday", u"次の日", Qt::ALT | Qt::Key_Right, Step::NextDay },
        { "mnuprevweek", u"前の週", Qt::ALT | Qt::Key_Up, Step::PreviousWeek },
        { "mnunextweek", u"次の週", Qt::ALT | Qt::Key_Down, Step::NextWeek },
        { "mnuprevmonth", u"前の月", Qt::ALT | Qt::Key_PageUp, Step::PreviousMonth },
        { "mnunextmonth", u"次の月", Qt::ALT | Qt::Key_PageDown, Step::NextMonth },
        { "mnutoday", u"今日", Qt::ALT | Qt::Key_Home, Step::Today },
    };
    QMenu *menu = bar->addMenu(QStringLiteral("移動"));
    menu->setObjectName(QStringLiteral("mnuidou"));
    menu->menuAction()->setObjectName(QStringLiteral("mnuidou"));
    for (const Item &item : items) {
        if (item.step == Step::PreviousMonth || item.step == Step::Today)
            menu->addSeparator();
        QAction *action = menu->addAction(QString::fromUtf16(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(QKeySequence(item.key));
        // The window's keys, whichever of its widgets has the focus.
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, menu, [go, step = item.step] { go(step); });
    }
    return menu;
}

} // namespace NavigationMenu

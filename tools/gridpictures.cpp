// Pictures of the main window's day grid in the states a user sees, for comparing two builds
// pixel by pixel: today selected, another day and a day of the second month selected, days
// with an entry marked, a month of six weeks in either frame, a year step. Besides the
// pictures (grid-NN-name.png) it writes what a screen reader and a tooltip give for each day
// cell (cells.txt): the number of widgets in the window, the accessible role, name, description and
// state of every static text in the window, and the tooltip shown over each cell. Today is fixed at
// 2002-11-05. The cells are clicked where they lie on screen, as the user clicks them.
#include "program/Program.h"
#include "storage/EntryStore.h"
#include "ui/AppServices.h"
#include "ui/Twips.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMainWindow>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Where each frame lies in the client area and where its cells lie in it, in twips.
constexpr int FrameTops[2] = { 480, 3360 };
constexpr int CellLefts[2][7]
    = { { 165, 480, 795, 1110, 1380, 1695, 2010 }, { 165, 480, 795, 1110, 1380, 1695, 2040 } };
constexpr int CellTops[2][6]
    = { { 1125, 1440, 1710, 1980, 2250, 2565 }, { 765, 1080, 1350, 1620, 1890, 2160 } };

// The centre of cell 1..74 in the client area.
QPoint cellCentre(int index)
{
    const int frame = index <= 37 ? 0 : 1;
    const int n = index - frame * 37 - 1;
    const QRect cell
        = twipsRect(CellLefts[frame][n % 7], FrameTops[frame] + CellTops[frame][n / 7], 285, 285);
    return cell.center();
}

QWidget *client(QWidget *window)
{
    return static_cast<QMainWindow *>(window)->centralWidget();
}

void clickAt(QWidget *window, const QPoint &at)
{
    QWidget *area = client(window);
    QWidget *target = area->childAt(at);
    if (!target)
        target = area;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(area, at));
}

void clickNamed(QWidget *window, const QString &name)
{
    auto *widget = window->findChild<QWidget *>(name);
    if (!widget) {
        std::fprintf(stderr, "no %s\n", qPrintable(name));
        std::exit(1);
    }
    QTest::mouseClick(widget, Qt::LeftButton);
}

QString stateText(const QAccessible::State &state)
{
    QStringList flags;
    if (state.invisible)
        flags << QStringLiteral("invisible");
    if (state.focusable)
        flags << QStringLiteral("focusable");
    if (state.focused)
        flags << QStringLiteral("focused");
    if (state.selectable)
        flags << QStringLiteral("selectable");
    if (state.selected)
        flags << QStringLiteral("selected");
    if (state.disabled)
        flags << QStringLiteral("disabled");
    if (state.offscreen)
        flags << QStringLiteral("offscreen");
    return flags.join(u',');
}

// Every static text under node: role, name, description, state and place in the window.
void collectTexts(QAccessibleInterface *node, QWidget *window, QStringList &lines)
{
    if (!node)
        return;
    if (node->role() == QAccessible::StaticText) {
        const QRect rect = node->rect();
        const QPoint at = window->mapFromGlobal(rect.topLeft());
        lines << QStringLiteral("%1,%2 %3x%4 | %5 | %6 | %7")
                     .arg(at.x())
                     .arg(at.y())
                     .arg(rect.width())
                     .arg(rect.height())
                     .arg(node->text(QAccessible::Name),
                         node->text(QAccessible::Description).replace(u'\n', u'/'),
                         stateText(node->state()));
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectTexts(node->child(i), window, lines);
}

void describeCells(QWidget *window, const QString &title, QTextStream &out)
{
    out << "## " << title << "\n";
    QStringList texts;
    collectTexts(QAccessible::queryAccessibleInterface(window), window, texts);
    texts.sort();
    for (const QString &line : texts)
        out << "text " << line << "\n";
    QWidget *area = client(window);
    for (int index = 1; index <= 74; ++index) {
        const QPoint at = cellCentre(index);
        QWidget *target = area->childAt(at);
        QString shown;
        if (target) {
            const QPoint local = target->mapFrom(area, at);
            QHelpEvent help(QEvent::ToolTip, local, target->mapToGlobal(local));
            QApplication::sendEvent(target, &help);
            shown = QToolTip::text();
            QToolTip::hideText();
        }
        out << "tooltip " << index << " | " << shown.replace(u'\n', u'/') << "\n";
    }
}

struct Step {
    QString name;
    std::function<void(AppServices &, QWidget *)> act;
};

void run(AppServices &services, QWidget *window, const QString &folder)
{
    QFile cells(QDir(folder).filePath(QStringLiteral("cells.txt")));
    if (!cells.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write cells.txt\n");
        std::exit(1);
    }
    auto *out = new QTextStream(&cells);
    *out << "widgets " << window->findChildren<QWidget *>().size() << "\n";
    const auto nothing = [](AppServices &, QWidget *) {};
    const auto click = [](int index) {
        return [index](AppServices &, QWidget *w) { clickAt(w, cellCentre(index)); };
    };
    const auto control = [](const char *name) {
        return [name](AppServices &, QWidget *w) { clickNamed(w, QString::fromLatin1(name)); };
    };
    const std::vector<Step> steps {
        { QStringLiteral("today"), nothing },
        { QStringLiteral("day-20"), click(25) },
        { QStringLiteral("second-month-day"), click(40) },
        { QStringLiteral("marks"),
            [](AppServices &s, QWidget *w) {
                for (const QDate day : { QDate(2002, 11, 3), QDate(2002, 11, 5),
                         QDate(2002, 11, 30), QDate(2002, 12, 25), QDate(2002, 12, 31) })
                    s.entries.save(day, QStringLiteral("日記"));
                for (int i = 0; i < 2; ++i)
                    w->findChild<QAction *>(QStringLiteral("mnumark"))->trigger();
            } },
        { QStringLiteral("next-month"), control("lbladdmonth") },
        { QStringLiteral("six-weeks-second"), control("lbladdmonth") },
        { QStringLiteral("six-weeks-first"), control("lbladdmonth") },
        { QStringLiteral("sixth-row-day"), click(36) },
        { QStringLiteral("today-again"), control("lbltoday") },
        { QStringLiteral("today-unbordered"), click(11) },
        { QStringLiteral("previous-year"), control("lvlsuby") },
        { QStringLiteral("next-year"), control("lbladdy") },
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(services, window);
        QTest::qWait(50);
        const QString name = QStringLiteral("grid-%1-%2.png")
                                 .arg(int(i + 1), 2, 10, QLatin1Char('0'))
                                 .arg(steps[i].name);
        window->grab().save(QDir(folder).filePath(name));
        if (steps[i].name == u"marks" || steps[i].name == u"six-weeks-first"
            || steps[i].name == u"today")
            describeCells(window, steps[i].name, *out);
    }
    out->flush();
    delete out;
    cells.close();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ProgramHooks hooks;
    hooks.pinnedNow = QDateTime(QDate(2002, 11, 5), QTime(12, 0));
    hooks.started = [folder](AppServices &services, QWidget *window) {
        QTimer::singleShot(500, window, [&services, window, folder] {
            run(services, window, folder);
            QApplication::exit(0);
        });
    };
    return runProgram(argc, argv, hooks);
}

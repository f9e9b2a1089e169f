#include "MainWindowFixture.h"

#include "ui/main/ClickableLabel.h"
#include "ui/main/DayGridView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

MainWindowFixture::MainWindowFixture(const QDateTime &now)
    : services(t.services())
{
    t.clock.pin(now);
    t.selection.homefolder = t.programFolder.path();
    t.months.SetFolder(t.programFolder.folder().pathWithSeparator());
}

MainWindowFixture::~MainWindowFixture() = default;

bool MainWindowFixture::start()
{
    window_ = std::make_unique<frmmain>(services);
    const bool loaded = t.boundary.run(window_.get(), [this] { window_->load(); });
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        return false;
    return loaded;
}

GridCellProbe::GridCellProbe(DayGridView *grid, int index)
    : grid_(grid)
    , index_(index)
{
}

QAccessibleInterface *GridCellProbe::accessible() const
{
    // The grid's children: the 74 cells, then the two headings.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(grid_);
    return grid ? grid->child(index_ - 1) : nullptr;
}

QString GridCellProbe::text() const
{
    QAccessibleInterface *cell = accessible();
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no accessible cell)");
}

QString GridCellProbe::toolTip() const
{
    QAccessibleInterface *cell = accessible();
    return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no accessible cell)");
}

bool GridCellProbe::isVisible() const
{
    QAccessibleInterface *cell = accessible();
    return cell && !cell->state().invisible;
}

QColor GridCellProbe::textColour() const
{
    const CellColour colour = grid_->grid().cell(index_).colour;
    return QColor(colour.red, colour.green, colour.blue);
}

QColor GridCellProbe::background() const
{
    if (!grid_->grid().cell(index_).today)
        return {};
    const CellColour colour = grid_->grid().todayBackground;
    return QColor(colour.red, colour.green, colour.blue);
}

bool GridCellProbe::bordered() const
{
    return grid_->selectedCell() == index_;
}

bool GridCellProbe::isMarked() const
{
    return grid_->isMarked(index_);
}

QFont GridCellProbe::font() const
{
    return grid_->cellFont();
}

QRect GridCellProbe::geometry() const
{
    return grid_->cellRect(index_);
}

QString GridCellProbe::frameName() const
{
    return index_ <= 37 ? QStringLiteral("Frame1") : QStringLiteral("Frame2");
}

QRect GridCellProbe::geometryInFrame() const
{
    const QWidget *frame = grid_->parentWidget()->findChild<QWidget *>(frameName());
    return geometry().translated(grid_->pos() - frame->pos());
}

QImage GridCellProbe::picture() const
{
    return grid_->grab(geometry()).toImage();
}

QWidget *GridCellProbe::target() const
{
    QWidget *child = grid_->childAt(geometry().center());
    return child ? child : grid_;
}

QPoint GridCellProbe::centre() const
{
    return target()->mapFrom(grid_, geometry().center());
}

DayGridView *MainWindowFixture::grid() const
{
    return window_->findChild<DayGridView *>();
}

GridCellProbe MainWindowFixture::cell(int index) const
{
    return GridCellProbe(grid(), index);
}

GridCellProbe MainWindowFixture::cellOf(const QDate &day) const
{
    const int index = grid()->cellOf(day);
    if (!index)
        qFatal("%s is not shown", qPrintable(day.toString(Qt::ISODate)));
    return cell(index);
}

QString MainWindowFixture::heading(int frame) const
{
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(this->grid());
    QAccessibleInterface *heading = grid ? grid->child(74 + frame) : nullptr;
    return heading ? heading->text(QAccessible::Name) : QStringLiteral("(no accessible heading)");
}

QRect MainWindowFixture::headingGeometryInFrame(int frame) const
{
    const QWidget *parent = window_->findChild<QWidget *>(
        frame == 0 ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    return grid()->headingRect(frame).translated(grid()->pos() - parent->pos());
}

int MainWindowFixture::selectedCell() const
{
    return grid()->selectedCell();
}

QLabel *MainWindowFixture::label(const QString &name) const
{
    return window_->findChild<QLabel *>(name);
}

ClickableLabel *MainWindowFixture::navigation(const QString &name) const
{
    return window_->findChild<ClickableLabel *>(name);
}

QPlainTextEdit *MainWindowFixture::text() const
{
    return window_->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
}

void MainWindowFixture::click(QWidget *widget) const
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void MainWindowFixture::click(const GridCellProbe &cell) const
{
    QTest::mouseClick(cell.target(), Qt::LeftButton, {}, cell.centre());
}

void MainWindowFixture::clickControl(const QString &name) const
{
    if (name.startsWith(QStringLiteral("lbldate"))) {
        click(cell(name.mid(7).toInt()));
        return;
    }
    QWidget *widget = window_->findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    click(widget);
}

void MainWindowFixture::type(const QString &typed) const
{
    QPlainTextEdit *box = text();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // Keys for ASCII, Return for "\n"; Japanese arrives as the input method's committed text.
    QString composed;
    const auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QApplication::sendEvent(box, &event);
        composed.clear();
    };
    for (const QChar c : typed) {
        if (c == u'\n') {
            commit();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            commit();
            QTest::keyClick(box, c.toLatin1());
        } else {
            composed += c;
        }
    }
    commit();
}

void MainWindowFixture::trigger(const QString &action) const
{
    QAction *item = window_->findChild<QAction *>(action);
    QVERIFY2(item, qPrintable(action));
    item->trigger();
}

std::optional<QString> MainWindowFixture::storedRow(const QDate &day) const
{
    return t.stored(day);
}

void MainWindowFixture::storeRow(const QDate &day, const QString &text)
{
    t.write(day, text);
}

QList<int> MainWindowFixture::borderedCells() const
{
    QList<int> cells;
    for (int index = 1; index <= 74; ++index) {
        if (cell(index).bordered())
            cells.append(index);
    }
    return cells;
}

#pragma once

#include "support/TestServices.h"
#include "ui/main/ClickableLabel.h"
#include "ui/main/frmmain.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class DayGridView;
class QAccessibleInterface;
class QLabel;
class QPlainTextEdit;

// One day cell of the main window's grid as a test sees it: its caption and tooltip as a screen
// reader is given them, what it shows and where it lies.
class GridCellProbe {
public:
    GridCellProbe(DayGridView *grid, int index);

    int index() const { return index_; }
    // The accessible name and description: the caption ("" without a day) and the tooltip.
    QString text() const;
    QString toolTip() const;
    bool isVisible() const;
    QColor textColour() const;
    // Today's opaque background; invalid when the cell shows the frame through.
    QColor background() const;
    bool bordered() const;
    bool isMarked() const;
    QFont font() const;
    // In the grid widget, and in the frame ("Frame1", "Frame2") the cell lies in.
    QRect geometry() const;
    QString frameName() const;
    QRect geometryInFrame() const;
    // The cell as the grid draws it.
    QImage picture() const;
    // The widget a mouse event over the cell's centre goes to, and that centre in it.
    QWidget *target() const;
    QPoint centre() const;

private:
    QAccessibleInterface *accessible() const;

    DayGridView *grid_;
    int index_;
};

// One main window on its own temporary program folder, pinned clock and scripted dialogs.
// The sibling program's folder is the program folder, as after a first start with "poruka.exe"
// beside the program.
class MainWindowFixture {
public:
    explicit MainWindowFixture(
        const QDateTime &now = QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7)));
    ~MainWindowFixture();

    // Creates the window, runs its load as start-up does and shows it. False when the load failed.
    bool start();

    frmmain &window() const { return *window_; }
    // Deletes the window, as the end of the program does.
    void destroyWindow() { window_.reset(); }
    DayGridView *grid() const;
    GridCellProbe cell(int index) const;
    // The cell showing day; fails the test when neither month shows it.
    GridCellProbe cellOf(const QDate &day) const;
    // The heading of frame 0 or 1, as a screen reader is given it, and where it lies in its frame.
    QString heading(int frame) const;
    QRect headingGeometryInFrame(int frame) const;
    // The bordered cell, 0 for none.
    int selectedCell() const;
    QLabel *label(const QString &name) const;
    ClickableLabel *navigation(const QString &name) const;
    QPlainTextEdit *text() const;

    // A left click on a label, as the user gives it.
    void click(QWidget *widget) const;
    void click(const GridCellProbe &cell) const;
    // A click on the control named: a day cell "lbldateN" or a widget of that name.
    void clickControl(const QString &name) const;
    // Types text into the entry box at its end; "\n" presses Return.
    void type(const QString &text) const;
    void trigger(const QString &action) const;

    // The day's row in its month file "nikki/YYYYMM.mdb", read with SQLite itself: nothing when
    // there is no row.
    std::optional<QString> storedRow(const QDate &day) const;
    // Writes a row directly, before the window starts.
    void storeRow(const QDate &day, const QString &text);

    // Cells that carry a border, in order.
    QList<int> borderedCells() const;

    TestServices t;
    AppServices services;

private:
    std::unique_ptr<frmmain> window_;
};

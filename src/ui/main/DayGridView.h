#pragma once

#include "monthsource/DateSteps.h"
#include "monthsource/DayGridModel.h"

#include <QDate>
#include <QFont>
#include <QRect>
#include <QWidget>

#include <array>
#include <bitset>

class DayCell;
class QLabel;

// The two-month day grid of the main window: the 74 day cells (1 to 37 the first month, 38 to
// 74 the second) and both month headings, laid over the two month frames. It keeps its last
// fill, so the window asks it which day a cell shows instead of reading captions back. Exactly
// one shown day carries the single-line border: the selected one. A click on a cell with a day
// reports that day; a cell without one reports nothing.
class DayGridView : public QWidget {
    Q_OBJECT
public:
    // Lies over the month frames firstFrame and secondFrame, given in parent's coordinates.
    DayGridView(const QRect &firstFrame, const QRect &secondFrame, QWidget *parent);
    ~DayGridView() override;

    // Shows grid: captions, tooltips, colours and today's background of all 74 cells, both
    // headings; the border on today's cell, as a fill leaves it, until select moves it. Every
    // mark goes.
    void fill(const DayGrid &grid);
    const DayGrid &grid() const { return grid_; }
    // The month shown in frame 0 (the first) or 1.
    YearMonth month(int frame) const;

    // Borders day's cell and no other; no cell when day is not shown.
    void select(const QDate &day);
    // The bordered cell, 0 for none.
    int selectedCell() const { return selected_; }

    // The days of each shown month whose entry has text (bit n for day n); the others lose
    // their marks.
    void setMarks(const std::array<std::bitset<32>, 2> &days);
    // Marks or unmarks day's cell, when day is shown.
    void setMarked(const QDate &day, bool marked);
    bool isMarked(int index) const;

    // The cell showing day, 1..74, or 0 when neither month shows it.
    int cellOf(const QDate &day) const;
    // The day cell index shows; invalid for a cell without a day.
    QDate dateOf(int index) const;

    // Where cell index and the heading of frame lie, in this widget.
    QRect cellRect(int index) const;
    QRect headingRect(int frame) const;
    // The face of the day numbers (bold) and of the headings.
    QFont cellFont() const;
    QFont headingFont() const;

Q_SIGNALS:
    // A cell with a day was clicked: pressed and released over it with the left button.
    void dayClicked(const QDate &day);

private:
    void setBorder(int index, bool border);

    std::array<QPoint, 2> frames_; // the frames' top left corners in this widget
    DayGrid grid_;
    std::array<YearMonth, 2> months_ {};
    bool filled_ = false;
    int selected_ = 0;
    std::array<DayCell *, DayGrid::CellCount> cells_ {}; // [0] is cell 1
    std::array<QLabel *, 2> headings_ {};
};

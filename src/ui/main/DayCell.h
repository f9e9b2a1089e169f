#pragma once

#include "ui/main/ClickableLabel.h"

// A day cell of the grid. Besides what the grid fill sets (caption, tooltip, colours, border),
// a day whose entry has text carries a short line under its number, in the number's own colour.
// The line is painted by the cell over what the label draws, so it moves and recolours nothing.
class DayCell : public ClickableLabel {
    Q_OBJECT
public:
    explicit DayCell(QWidget *parent = nullptr);

    bool isMarked() const { return marked_; }
    void setMarked(bool marked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool marked_ = false;
};

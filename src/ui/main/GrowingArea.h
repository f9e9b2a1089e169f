#pragma once

#include <QPointer>
#include <QWidget>

// The main window's client area: laid out at its documented size, which is also its least;
// when the window grows, one child (the entry box) takes the room, keeping its top left corner
// and its distance to the right and bottom edges, while every other child keeps its place.
class GrowingArea : public QWidget {
    Q_OBJECT
public:
    // laidOut: the documented size the children's places are given for.
    GrowingArea(const QSize &laidOut, QWidget *parent = nullptr);

    // child grows with the area from now on; its geometry is taken as laid out.
    void setGrowing(QWidget *child);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize laidOut_;
    QPointer<QWidget> growing_;
    QSize gap_; // from the growing child's bottom right corner to the area's, as laid out
};

#pragma once

#include "search/SameDayList.h"
#include "ui/AppServices.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

// The window "過去の同じ日": for the selected day, its entries of every earlier year, newest
// first, each with its weekday and first lines. Modeless; it follows the selection. Activating
// a row (double-click or Enter) moves the main window to that day; Esc closes the window.
class frmsameday : public QWidget {
    Q_OBJECT
public:
    using MoveTo = std::function<void(const QDate &day)>;

    frmsameday(AppServices &services, MoveTo moveTo, QWidget *parent = nullptr);

    // Lists day's earlier years afresh.
    void showDay(const QDate &day);

private:
    void lstyears_Activated(QListWidgetItem *item);

    MoveTo moveTo_;
    SameDayList list_;
    QList<SameDayRow> rows_;

    QLabel *lbldate = nullptr;
    QLabel *lblnone = nullptr;
    QLabel *lblunread = nullptr;
    QListWidget *lstyears = nullptr;
};

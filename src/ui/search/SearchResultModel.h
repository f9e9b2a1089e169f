#pragma once

#include "search/DiarySearch.h"

#include <QAbstractListModel>

// The entries a search found, one row each, newest first. A row shows the day as
// "yyyy/MM/dd(曜)", followed by its solar term or 雑節 when it has one, and the line around the
// match; the places of the search words within that line come with it for marking.
class SearchResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        DayRole = Qt::UserRole + 1, // QDate
        DayTextRole, // "2003/04/29(火)", "2003/12/22(月)　冬至"
        LineRole, // the line as written
        MarksRole, // QList<QPoint>: (start, length) in the line
    };

    using QAbstractListModel::QAbstractListModel;

    void setHits(QList<SearchHit> hits);
    const SearchHit &hit(int row) const { return hits_.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "yyyy/MM/dd(曜)" with the weekday in Japanese, then "　" and the day's solar term or 雑節
    // when it has one.
    static QString dayText(const QDate &day);

private:
    QList<SearchHit> hits_;
};

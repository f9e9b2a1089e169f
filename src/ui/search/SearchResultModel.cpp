#include "ui/search/SearchResultModel.h"

#include "monthsource/SeasonalDays.h"
#include "storage/DateKey.h"

#include <QPoint>

QString SearchResultModel::dayText(const QDate &day)
{
    static const QString weekdays = QStringLiteral("月火水木金土日"); // Monday is day 1
    QString text = dateKey(day) + u'(' + weekdays.at(day.dayOfWeek() - 1) + u')';
    const QString seasonal = seasonalDayNames(day);
    if (!seasonal.isEmpty())
        text += QStringLiteral("　") + seasonal;
    return text;
}

void SearchResultModel::setHits(QList<SearchHit> hits)
{
    beginResetModel();
    hits_ = std::move(hits);
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(hits_.size());
}

QVariant SearchResultModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= hits_.size())
        return {};
    const SearchHit &found = hits_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return dayText(found.day) + QStringLiteral("  ") + found.line;
    case DayRole:
        return found.day;
    case DayTextRole:
        return dayText(found.day);
    case LineRole:
        return found.line;
    case MarksRole: {
        QList<QPoint> marks;
        for (const MatchRange &mark : found.marks)
            marks.append(QPoint(int(mark.start), int(mark.length)));
        return QVariant::fromValue(marks);
    }
    default:
        return {};
    }
}

#pragma once

#include "monthsource/MonthData.h"

#include <QString>

// The month data component: day captions, colours and tooltips of a Japanese calendar.
class MonthSource {
public:
    // The sibling program's folder, followed by a separator. Called once at start-up.
    void SetFolder(const QString &folder) { folder_ = folder; }
    QString folder() const { return folder_; }

    // Fills data (cleared by the caller) for month 1..12 of year. Throws LarkError for a month
    // outside 1..12 or a year the calendar cannot hold.
    void GetMonth(qint16 year, quint8 month, MonthData &data) const;

private:
    QString folder_;
};

#pragma once

#include "monthsource/MonthData.h"

#include <QString>

// The month data component: day captions, colours and tooltips of a Japanese calendar, with
// Japan's public holidays in red and their names in the tooltips.
class MonthSource {
public:
    // The error number GetMonth reports for a month or year it cannot show: the automation
    // platform's "invalid procedure call or argument".
    static constexpr int InvalidArgument = 5;

    // Text colours of the day numbers and today's background: a pale yellow on which the bold
    // black, red and blue numbers all stay easy to read.
    static constexpr CellColour Weekday { 0, 0, 0 };
    static constexpr CellColour Sunday { 255, 0, 0 };
    static constexpr CellColour Saturday { 0, 0, 255 };
    static constexpr CellColour Holiday { 255, 0, 0 };
    static constexpr CellColour TodayBackground { 255, 255, 204 };

    // The sibling program's folder, followed by a separator. Called once at start-up.
    void SetFolder(const QString &folder) { folder_ = folder; }
    QString folder() const { return folder_; }

    // Fills data for month 1..12 of year: every cell is written, so a record that was not
    // cleared gives the same result. Throws LarkError (InvalidArgument) for a month outside
    // 1..12 or a year the calendar cannot hold (there is no year 0); data is then untouched.
    void GetMonth(qint16 year, quint8 month, MonthData &data) const;

private:
    QString folder_;
};

#include "monthsource/CalendarWarmUp.h"

#include "monthsource/MonthData.h"
#include "monthsource/MonthSource.h"

CalendarWarmUp::CalendarWarmUp(const QDate &today)
{
    if (!today.isValid())
        return;
    filling_ = std::thread([today] {
        const MonthSource months;
        MonthData data;
        for (const QDate &day : { today, today.addMonths(1) }) {
            try {
                months.GetMonth(qint16(day.year()), quint8(day.month()), data);
            } catch (...) {
                // A month the calendar cannot hold: the grid's own fill tells it.
            }
        }
    });
}

CalendarWarmUp::~CalendarWarmUp()
{
    if (filling_.joinable())
        filling_.join();
}

#include "pages/RecentEntries.h"

#include "pages/PageMerge.h"
#include "storage/MonthDatabase.h"

#include <QFileInfo>

#include <exception>

namespace {

constexpr int MaxEntries = 20;
constexpr int MaxMonthsWithoutFile = 48; // the walk ends at the 49th

enum class Walk { GoOn, Full };

// Collects the non-empty rows of one month file from its last row. Full when a 21st non-empty
// row was met. Throws when the month cannot be opened or read; what it collected stays.
Walk readMonth(const QString &path, int &held, QList<RecentEntry> &entries)
{
    MonthDatabase month = MonthDatabase::open(path);
    SqliteStatement rows = month.rowsFromLast();
    while (rows.step()) {
        if (rows.byteLength(1) == 0)
            continue; // an empty text, or one never set, is no entry
        if (++held > MaxEntries)
            return Walk::Full;
        // The date is held before the text is converted, so a failing conversion leaves it.
        entries.append({ rows.text(0).value_or(QString()), QString() });
        entries.last().text = crlf2br(rows.text(1).value_or(QString()));
    }
    return Walk::GoOn;
}

QDate previousMonth(const QDate &firstOfMonth)
{
    return firstOfMonth.addMonths(-1);
}

} // namespace

QList<RecentEntry> collectRecentEntries(const MonthFiles &files, const QDate &today)
{
    QList<RecentEntry> entries;
    int held = 0;
    int withoutFile = 0;
    QDate month(today.year(), today.month(), 1);
    for (;;) {
        const QFileInfo file(files.path(month.year(), month.month()));
        if (!file.isFile() || file.isHidden()) {
            month = previousMonth(month);
            if (++withoutFile > MaxMonthsWithoutFile)
                return entries;
            continue;
        }
        try {
            if (readMonth(file.filePath(), held, entries) == Walk::Full)
                return entries;
        } catch (const std::exception &) {
            // The month is given up and does not count as one without a file.
        }
        month = previousMonth(month);
    }
}

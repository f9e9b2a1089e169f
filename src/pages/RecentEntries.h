#pragma once

#include "storage/MonthFiles.h"

#include <QDate>
#include <QList>
#include <QString>

// One entry collected for the diary page.
struct RecentEntry {
    QString ymd; // the stored key text, e.g. 2002/11/08
    QString text; // the entry's text converted by crlf2br
};

// The newest non-empty entries, at most 20, newest first: from today's month backwards, each
// month's rows from the last. The walk ends at the 21st non-empty row or at the 49th month
// without a file, counted over the whole walk. A month that cannot be read is skipped. Never
// fails.
QList<RecentEntry> collectRecentEntries(const MonthFiles &files, const QDate &today);

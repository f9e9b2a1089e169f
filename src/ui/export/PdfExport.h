#pragma once

#include "export/DiaryRange.h"

#include <QFont>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class MonthFiles;

// The diary of a range written to a PDF file as a book (DiaryBook). Runs on any thread: it
// reads the month files itself and paints on its own PDF writer, so a long range is laid out
// while the window goes on answering.
class PdfExport {
public:
    struct Request {
        QString path;
        DiaryRange range;
        QFont font; // the entry's font
        QPageSize pageSize = QPageSize(QPageSize::A4);
    };
    struct Outcome {
        int pages = 0; // 0: the range has no entry, and no file was written
        QStringList unreadable; // months that could not be read: "2003/04"
        QString failure; // why the file could not be written
        bool cancelled = false;
    };

    // Writes the file whole or not at all: nothing is left at path on a cancel, a failure or an
    // empty range. cancel is looked at between months; progress hears of each month read.
    static Outcome write(const MonthFiles &files, const Request &request,
        const std::atomic<bool> &cancel, const std::function<void(int, int)> &progress = {});
};

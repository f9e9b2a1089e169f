#include "ui/export/PdfExport.h"

#include "ui/export/DiaryBook.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Fine enough for print; higher only makes every coordinate in the file longer.
constexpr int Resolution = 600;

} // namespace

PdfExport::Outcome PdfExport::write(const MonthFiles &files, const Request &request,
    const std::atomic<bool> &cancel, const std::function<void(int, int)> &progress)
{
    Outcome outcome;
    QSaveFile file(request.path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.failure = file.errorString();
        return outcome;
    }
    QPdfWriter writer(&file);
    writer.setResolution(Resolution);
    writer.setCreator(QStringLiteral("larkpage"));
    writer.setTitle(QStringLiteral("日記 ") + request.range.caption());
    writer.setPageLayout(QPageLayout(request.pageSize, QPageLayout::Portrait,
        QMarginsF(20, 20, 20, 15), QPageLayout::Millimeter));

    DiaryBook book(writer, request.font, request.range.caption());
    if (!book.begin()) {
        outcome.failure = file.errorString();
        file.cancelWriting();
        return outcome;
    }
    const RangeEntries::Outcome read = RangeEntries::read(
        files, request.range,
        [&](const QList<DiaryDay> &days) {
            if (cancel.load()) {
                outcome.cancelled = true;
                return false;
            }
            for (const DiaryDay &day : days)
                book.addDay(day.day, day.text);
            return true;
        },
        progress);
    outcome.unreadable = read.unreadable;
    const bool drawn = book.finish();
    outcome.pages = book.pages();
    if (cancel.load())
        outcome.cancelled = true;
    if (outcome.cancelled || outcome.pages == 0) {
        file.cancelWriting();
        outcome.pages = outcome.cancelled ? outcome.pages : 0;
        return outcome;
    }
    if (!drawn || !file.commit()) {
        outcome.failure = file.errorString();
        file.cancelWriting();
    }
    return outcome;
}

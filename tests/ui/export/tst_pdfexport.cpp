/*
 * Runs PdfExport::write without a window on a small diary that init writes afresh for each slot,
 * and reads the PDF back with poppler's pdftotext. The rows lie on both sides of the era changes
 * of 1989 and 2019 and include holidays, a 300-line day, one very wide paragraph and an empty day.
 * Each call gets the month files, a request and a cancel flag, and the first also a progress
 * callback. The slots compare the returned outcome (pages, failure, cancelled) with the file on
 * disk.
 */
#include "platform/gui/FontFaces.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "ui/export/PdfExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace MonthFileTools;
using namespace Qt::Literals::StringLiterals;

namespace {

// What poppler's pdftotext reads back from a PDF: the text of pages first to last (all when 0).
QString pdfText(const QString &path, int first = 0, int last = 0)
{
    QStringList arguments { u"-enc"_s, u"UTF-8"_s };
    // Page limits are passed only for a first page above 0; without them pdftotext reads the whole
    // document.
    if (first > 0)
        arguments << u"-f"_s << QString::number(first) << u"-l"_s << QString::number(last);
    arguments << path << u"-"_s;
    QProcess process;
    process.start(u"pdftotext"_s, arguments);
    // A timeout or an exit code other than 0 gives an empty string, so the checks for expected
    // text fail.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Lines break wherever the page's width ends them; compared without any blanks.
QString squeezed(QString text)
{
    // Static, so the pattern is compiled once for the many calls. Both sides of a comparison have
    // to go through squeezed.
    static const QRegularExpression blanks(u"\\s+"_s);
    return text.remove(blanks);
}

// Numbered from 第001行 to 第300行, so a lost or misplaced line can be told from its neighbours.
QString longDay()
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines.append(u"長い日の第%1行 The quick brown fox"_s.arg(i, 3, 10, QChar(u'0')));
    return lines.join(u"\r\n"_s);
}

// One paragraph far wider than the page: it wraps over many lines.
QString wideParagraph()
{
    // 1204 characters without a line break: 8 times 150, plus 4 at the end.
    return u"折り返しの段落、"_s.repeated(150) + u"終わり。"_s;
}

} // namespace

class tst_pdfexport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each slot. Replacing diary_ destroys the fixture of the slot
    // before, and the data folder has to exist before the month files are written into it.
    void init()
    {
        diary_ = std::make_unique<DiaryFixture>();
        QVERIFY(QDir().mkpath(diary_->dataFolder()));
        // The last day of one era and the first of the next share a month, so their headings must
        // differ: 昭和64年 and 平成元年.
        writeMonthFile(diary_->monthFile(1989, 1),
            { { u"1989/01/07"_s, u"昭和最後の日。Latin words here."_s },
                { u"1989/01/08"_s, u"平成の始まり\r\n\r\n"_s + wideParagraph() } });
        writeMonthFile(diary_->monthFile(2019, 3), { { u"2019/03/21"_s, u"彼岸の中日。"_s } });
        writeMonthFile(diary_->monthFile(2019, 4), { { u"2019/04/30"_s, longDay() } });
        writeMonthFile(diary_->monthFile(2019, 5),
            { { u"2019/05/01"_s, u"令和の初日 first day of Reiwa"_s },
                { u"2019/05/02"_s, QString() } });
        writeMonthFile(
            diary_->monthFile(2019, 12), { { u"2019/12/22"_s, u"一年で昼の一番短い日。"_s } });
        path_ = diary_->filePath(u"diary.pdf"_s);
    }

    // pdftotext gives back every heading, with its era year, holiday and seasonal day, and every
    // entry, the long one line by line in order; the empty day is left out; every page's footer
    // names the range and its number.
    void everyEntryAndHeadingReadBack()
    {
        const DiaryRange range { QDate(1989, 1, 1), QDate(2019, 12, 31) };
        const std::atomic<bool> cancel = false;
        int lastDone = 0;
        const PdfExport::Outcome outcome = PdfExport::write(diary_->monthFiles,
            { path_, range, FontFaces::font(u"ＭＳ 明朝"_s, 10.5), QPageSize(QPageSize::A4) },
            cancel, [&](int done, int total) {
                // Five is the number of month files init writes. It does not count days: there are
                // seven rows, six of them with text.
                QCOMPARE(total, 5);
                lastDone = done;
            });
        QVERIFY(outcome.failure.isEmpty());
        QCOMPARE(lastDone, 5);
        QVERIFY2(outcome.pages >= 5, qPrintable(QString::number(outcome.pages)));

        const QString text = pdfText(path_);
        // pdftotext ends each page with a form feed, so their number must equal the reported
        // pages.
        QCOMPARE(text.count(u'\f'), outcome.pages);
        const QString all = squeezed(text);
        for (const QString &heading : { u"1989年1月7日(土) 昭和64年"_s,
                 u"1989年1月8日(日) 平成元年"_s, u"2019年4月30日(火) 平成31年 国民の休日"_s,
                 u"2019年5月1日(水) 令和元年 天皇の即位の日"_s,
                 u"2019年3月21日(木) 平成31年 春分の日 春分"_s,
                 u"2019年12月22日(日) 令和元年 冬至"_s }) {
            QVERIFY2(all.contains(squeezed(heading)), qPrintable(heading));
        }
        // The row of this day is stored with an empty text, so it must not get a heading.
        QVERIFY(!all.contains(u"2019年5月2日"_s));
        QVERIFY(all.contains(squeezed(u"昭和最後の日。Latin words here."_s)));
        QVERIFY(all.contains(squeezed(u"令和の初日 first day of Reiwa"_s)));
        QVERIFY(all.contains(squeezed(wideParagraph())));
        qsizetype at = 0;
        for (int i = 1; i <= 300; ++i) {
            const QString line
                = squeezed(u"長い日の第%1行 The quick brown fox"_s.arg(i, 3, 10, QChar(u'0')));
            // Searches on from the end of the line found before, so a line out of order fails like
            // a missing one.
            const qsizetype found = all.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(line));
            at = found + line.size();
        }

        for (int page = 1; page <= outcome.pages; ++page) {
            const QString lines = pdfText(path_, page, page);
            QVERIFY2(squeezed(lines).contains(squeezed(range.caption())), qPrintable(lines));
            // The page number must be the last thing on the page, with a blank or the start of the
            // text before it: on a page ending in "11" the pattern for 1 does not match. Blanks
            // and the form feed may follow.
            QVERIFY2(lines.contains(QRegularExpression(u"(^|\\s)%1\\s*\\f?$"_s.arg(page))),
                qPrintable(lines));
        }
    }

    // A smaller paper holds less: the same days take more pages on B5 than on A4.
    void paperSizeCounts()
    {
        // Holds just the 300-line day of April 30, long enough for the paper's size to change the
        // page count.
        const DiaryRange range { QDate(2019, 4, 1), QDate(2019, 4, 30) };
        const std::atomic<bool> cancel = false;
        const QFont font = FontFaces::font(u"ＭＳ 明朝"_s, 10.5);
        const int a4 = PdfExport::write(
            diary_->monthFiles, { path_, range, font, QPageSize(QPageSize::A4) }, cancel)
                           .pages;
        const int b5 = PdfExport::write(
            diary_->monthFiles, { path_, range, font, QPageSize(QPageSize::JisB5) }, cancel)
                           .pages;
        // Needed before the comparison: a failed A4 run with 0 pages would otherwise let any B5
        // result pass.
        QVERIFY(a4 > 0);
        QVERIFY2(b5 > a4, qPrintable(u"%1 %2"_s.arg(a4).arg(b5)));
    }

    // A cancel, a range without entries and a file that cannot be written leave no file.
    void nothingLeftBehind()
    {
        const QFont font = FontFaces::font(u"ＭＳ 明朝"_s, 10.5);
        // Already set when write is called, so the cancel is met without a second thread.
        const std::atomic<bool> cancelled = true;
        PdfExport::Outcome outcome = PdfExport::write(diary_->monthFiles,
            { path_, { QDate(1989, 1, 1), QDate(2019, 5, 31) }, font }, cancelled);
        QVERIFY(outcome.cancelled);
        QVERIFY(!QFile::exists(path_));

        const std::atomic<bool> going = false;
        outcome = PdfExport::write(
            diary_->monthFiles, { path_, { QDate(2000, 1, 1), QDate(2000, 12, 31) }, font }, going);
        // An empty range is not a failure: it shows in the page count of 0, with failure left
        // empty.
        QCOMPARE(outcome.pages, 0);
        QVERIFY(outcome.failure.isEmpty());
        QVERIFY(!QFile::exists(path_));

        // The folders in this path do not exist, so the file cannot be created.
        const QString nowhere = diary_->filePath(u"no/such/folder/diary.pdf"_s);
        outcome = PdfExport::write(diary_->monthFiles,
            { nowhere, { QDate(1989, 1, 1), QDate(2019, 5, 31) }, font }, going);
        QVERIFY(!outcome.failure.isEmpty());
        QVERIFY(!QFile::exists(nowhere));
        // Looks at the diary's top folder after all three runs, so a leftover under another name
        // would show as well.
        QCOMPARE(QDir(diary_->path()).entryList(QDir::Files), QStringList());
    }

private:
    // Replaced in init together with path_, which points into this fixture's folder.
    std::unique_ptr<DiaryFixture> diary_;
    QString path_;
};

QTEST_MAIN(tst_pdfexport)
#include "tst_pdfexport.moc"

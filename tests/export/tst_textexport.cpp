/*
 * Checks the export of a diary range to text or Markdown files: their names, bytes, line ends and
 * encoding, and what is reported when something goes wrong. Before each test, init builds a new
 * diary with entries in April and May 2019 and an empty output folder. A typical test sets
 * Options, makes a TextExport, calls write with the month files, a range and a target, and
 * compares the Outcome with the files on disk. The disk is looked at as well because an outcome
 * alone would not show a stray file.
 */
#include "export/TextExport.h"
#include "platform/TextCodec.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using namespace MonthFileTools;
using namespace Qt::Literals::StringLiterals;

// Test columns and QFETCH carry values through Qt's meta-type system, which these declarations
// make the nested enums known to.
Q_DECLARE_METATYPE(TextExport::Format)
Q_DECLARE_METATYPE(TextExport::Split)
Q_DECLARE_METATYPE(TextExport::Encoding)
Q_DECLARE_METATYPE(TextExport::LineEnd)

namespace {

// Gives an empty array for a file that cannot be opened, so a missing file and an empty one look
// alike here. The callers compare with contents that are not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The diary's entries as the window stores them: CR LF between lines.
const QString Mixed = u"朝は晴れ。Latin text too.\r\n\r\n昼から雨、夜は静か。\r\n"_s;
// Has no break at the end, unlike Mixed, so a break the export added or dropped would show in one
// of the two.
const QString OneLine = u"一行だけ"_s;

} // namespace

// The tests share diary_ and out_, which init replaces. A test that needs more months adds them to
// diary_ itself.
class tst_textexport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        diary_ = std::make_unique<DiaryFixture>();
        QVERIFY(QDir().mkpath(diary_->dataFolder()));
        out_ = diary_->filePath(u"out"_s);
        QVERIFY(QDir().mkpath(out_));
        // An empty day, a day outside the range and one key in another spelling stay out.
        writeMonthFile(diary_->monthFile(2019, 4),
            { { u"2019/04/29"_s, u"前の日"_s }, { u"2019/04/30"_s, Mixed },
                { u"2019/04/15"_s, QString() }, { u"2019-04-16"_s, u"別の綴り"_s } });
        // May 2 has a row but no text, which is to be exported as no day at all.
        writeMonthFile(diary_->monthFile(2019, 5),
            { { u"2019/05/01"_s, OneLine }, { u"2019/05/02"_s, std::nullopt } });
    }

    // One a day, read back the way a text folder is read (the chosen line ends made CR LF
    // again), gives every entry byte for byte.
    void perDayRoundTrip_data()
    {
        QTest::addColumn<TextExport::Encoding>("encoding");
        QTest::addColumn<TextExport::LineEnd>("lineEnd");
        QTest::addColumn<QByteArray>("firstLine"); // the start of 2019-04-30's file
        QTest::newRow("UTF-8, LF") << TextExport::Encoding::Utf8 << TextExport::LineEnd::Lf
                                   << u"朝は晴れ。Latin text too.\n\n"_s.toUtf8();
        QTest::newRow("UTF-8, CR LF") << TextExport::Encoding::Utf8 << TextExport::LineEnd::CrLf
                                      << u"朝は晴れ。Latin text too.\r\n\r\n"_s.toUtf8();
        // 朝は晴れ。 takes two bytes a character, ten in all, before the Latin text. The \x42 escape
        // ends at the L because L is no hexadecimal digit.
        QTest::newRow("code page 932, LF")
            << TextExport::Encoding::Cp932 << TextExport::LineEnd::Lf
            << QByteArray("\x92\xa9\x82\xcd\x90\xb0\x82\xea\x81\x42Latin text too.\n\n");
        QTest::newRow("code page 932, CR LF")
            << TextExport::Encoding::Cp932 << TextExport::LineEnd::CrLf
            << QByteArray("\x92\xa9\x82\xcd\x90\xb0\x82\xea\x81\x42Latin text too.\r\n\r\n");
    }
    void perDayRoundTrip()
    {
        QFETCH(TextExport::Encoding, encoding);
        QFETCH(TextExport::LineEnd, lineEnd);
        QFETCH(QByteArray, firstLine);
        TextExport::Options options;
        options.split = TextExport::Split::PerDay;
        options.encoding = encoding;
        options.lineEnd = lineEnd;
        const TextExport exporter(options);
        // Starts on April 30 to leave out the 29th, which sits in the same month file.
        const TextExport::Outcome outcome
            = exporter.write(diary_->monthFiles, { QDate(2019, 4, 30), QDate(2019, 5, 31) }, out_);
        QVERIFY(outcome.failure.isEmpty());
        QCOMPARE(QDir(out_).entryList(QDir::Files),
            (QStringList { u"2019-04-30.txt"_s, u"2019-05-01.txt"_s }));
        QCOMPARE(outcome.written.size(), 2);

        const QByteArray bytes = fileBytes(QDir(out_).filePath(u"2019-04-30.txt"_s));
        // On a mismatch the file is shown in hex, as its encoding may be the very thing that is
        // wrong.
        QVERIFY2(bytes.startsWith(firstLine), bytes.toHex().constData());
        const TextEncoding read
            = encoding == TextExport::Encoding::Cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8;
        const auto readBack = [&](const QString &name) {
            QString text = TextCodec::decode(fileBytes(QDir(out_).filePath(name)), read);
            // Done for LF files alone: in a CR LF file the same replacement would turn CR LF into
            // CR CR LF.
            if (lineEnd == TextExport::LineEnd::Lf)
                text.replace(u"\n"_s, u"\r\n"_s);
            return text;
        };
        QCOMPARE(readBack(u"2019-04-30.txt"_s), Mixed);
        QCOMPARE(readBack(u"2019-05-01.txt"_s), OneLine);
    }

    // Only CR LF is a stored line end; a lone CR or LF another program wrote stays as it is, so
    // reading the folder back cannot tell it from anything else.
    void dayFileTurnsOnlyCrLf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextExport::LineEnd>("lineEnd");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF to LF")
            << u"a\r\nb\r\n"_s << TextExport::LineEnd::Lf << QByteArray("a\nb\n");
        QTest::newRow("CR LF kept")
            << u"a\r\nb"_s << TextExport::LineEnd::CrLf << QByteArray("a\r\nb");
        QTest::newRow("lone LF kept with CR LF")
            << u"a\nb"_s << TextExport::LineEnd::CrLf << QByteArray("a\nb");
        QTest::newRow("lone CR kept with LF")
            << u"a\rb"_s << TextExport::LineEnd::Lf << QByteArray("a\rb");
        QTest::newRow("tab and blanks as they are")
            << u"\t x  \r\n"_s << TextExport::LineEnd::Lf << QByteArray("\t x  \n");
    }
    void dayFileTurnsOnlyCrLf()
    {
        QFETCH(QString, text);
        QFETCH(TextExport::LineEnd, lineEnd);
        QFETCH(QByteArray, bytes);
        TextExport::Options options;
        // Encoding is left at its default. The rows' texts are ASCII, which gives the same bytes
        // in UTF-8 and code page 932.
        options.lineEnd = lineEnd;
        QCOMPARE(TextExport(options).dayFile(text), bytes);
    }

    void fileNamesPerForm_data()
    {
        QTest::addColumn<TextExport::Format>("format");
        QTest::addColumn<TextExport::Split>("split");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one file") << TextExport::Format::Markdown << TextExport::Split::OneFile
                                  << QStringList { u"all.md"_s };
        QTest::newRow("a month, text") << TextExport::Format::Text << TextExport::Split::PerMonth
                                       << QStringList { u"2019-04.txt"_s, u"2019-05.txt"_s };
        QTest::newRow("a month, Markdown")
            << TextExport::Format::Markdown << TextExport::Split::PerMonth
            << QStringList { u"2019-04.md"_s, u"2019-05.md"_s };
        // Three files for the days with text; the empty April 15, the key spelled 2019-04-16 and
        // May 2 get none.
        QTest::newRow("a day, Markdown")
            << TextExport::Format::Markdown << TextExport::Split::PerDay
            << QStringList { u"2019-04-29.md"_s, u"2019-04-30.md"_s, u"2019-05-01.md"_s };
    }
    void fileNamesPerForm()
    {
        QFETCH(TextExport::Format, format);
        QFETCH(TextExport::Split, split);
        QFETCH(QStringList, names);
        TextExport::Options options;
        options.format = format;
        options.split = split;
        const TextExport exporter(options);
        // The target is the file itself for the one-file form, but the folder to write into for
        // the split forms.
        const QString target
            = split == TextExport::Split::OneFile ? QDir(out_).filePath(u"all.md"_s) : out_;
        const DiaryRange range { QDate(2019, 4, 1), QDate(2019, 5, 31) };
        QStringList expected;
        for (const QString &name : names)
            expected.append(QDir(out_).filePath(name));
        // targets must name, in the same order, what write then produces, so a caller can learn
        // the paths before a file is made.
        QCOMPARE(exporter.targets(diary_->monthFiles, range, target), expected);
        QCOMPARE(exporter.write(diary_->monthFiles, range, target).written, expected);
        QCOMPARE(QDir(out_).entryList(QDir::Files), names);
    }

    // The one-file and one-a-month forms: a heading a day, the entry with the chosen line ends
    // throughout, a blank line after it.
    void headedLayout_data()
    {
        QTest::addColumn<TextExport::Format>("format");
        QTest::addColumn<TextExport::LineEnd>("lineEnd");
        QTest::addColumn<QString>("expected");
        // The stored April entry ends with a break and the May one does not, yet a single blank
        // line follows both. The two days lie on either side of the era change: 平成31年, then 令和元年
        // and not 1年.
        QTest::newRow("Markdown, LF")
            << TextExport::Format::Markdown << TextExport::LineEnd::Lf
            << u"## 2019年4月30日(火) 平成31年 国民の休日\n\n朝は晴れ。Latin text "
               u"too.\n\n昼から雨、夜は静か。\n\n"
               "## 2019年5月1日(水) 令和元年 天皇の即位の日\n\n一行だけ\n\n"_s;
        QTest::newRow("text, CR LF")
            << TextExport::Format::Text << TextExport::LineEnd::CrLf
            << u"2019年4月30日(火) 平成31年 国民の休日\r\n\r\n朝は晴れ。Latin text "
               u"too.\r\n\r\n昼から雨、夜は静か。\r\n\r\n"
               "2019年5月1日(水) 令和元年 天皇の即位の日\r\n\r\n一行だけ\r\n\r\n"_s;
    }
    void headedLayout()
    {
        QFETCH(TextExport::Format, format);
        QFETCH(TextExport::LineEnd, lineEnd);
        QFETCH(QString, expected);
        TextExport::Options options;
        options.format = format;
        options.lineEnd = lineEnd;
        // The name has no ending: the exporter writes to the path as given and adds none. Split
        // and encoding stay at their defaults, which this test needs to be one file and UTF-8.
        const QString target = QDir(out_).filePath(u"all"_s);
        const TextExport::Outcome outcome = TextExport(options).write(
            diary_->monthFiles, { QDate(2019, 4, 30), QDate(2019, 5, 1) }, target);
        QCOMPARE(outcome.written, QStringList { target });
        QCOMPARE(QString::fromUtf8(fileBytes(target)), expected);
    }

    // What code page 932 cannot hold refuses the export, naming the days, unless Markdown with
    // references was chosen; plain text has no such choice.
    void unencodable_data()
    {
        QTest::addColumn<TextExport::Format>("format");
        QTest::addColumn<bool>("references");
        QTest::addColumn<bool>("written");
        QTest::newRow("text refuses") << TextExport::Format::Text << false << false;
        QTest::newRow("text refuses even with references")
            << TextExport::Format::Text << true << false;
        QTest::newRow("Markdown refuses") << TextExport::Format::Markdown << false << false;
        QTest::newRow("Markdown with references") << TextExport::Format::Markdown << true << true;
    }
    void unencodable()
    {
        QFETCH(TextExport::Format, format);
        QFETCH(bool, references);
        QFETCH(bool, written);
        // Days 3 and 5 hold characters code page 932 lacks, 𠮷 and 😀. Day 4 fits, and so shows
        // whether a refusal holds back the whole export.
        writeMonthFile(diary_->monthFile(2020, 2),
            { { u"2020/02/03"_s, u"𠮷野家で牛丼"_s }, { u"2020/02/04"_s, u"普通の日"_s },
                { u"2020/02/05"_s, u"笑顔😀"_s } });
        TextExport::Options options;
        options.format = format;
        options.split = TextExport::Split::PerDay;
        options.encoding = TextExport::Encoding::Cp932;
        options.numericReferences = references;
        const TextExport exporter(options);
        const TextExport::Outcome outcome
            = exporter.write(diary_->monthFiles, { QDate(2020, 2, 1), QDate(2020, 2, 29) }, out_);
        if (!written) {
            // Nothing may be left on disk, not even the day that fits, and the outcome names both
            // bad days instead of stopping at the first.
            QCOMPARE(outcome.unencodable, (QList<QDate> { QDate(2020, 2, 3), QDate(2020, 2, 5) }));
            QVERIFY(outcome.written.isEmpty());
            QCOMPARE(QDir(out_).entryList(QDir::Files), QStringList());
            return;
        }
        QVERIFY(outcome.unencodable.isEmpty());
        QCOMPARE(outcome.written.size(), 3);
        // 𠮷 is U+20BB7, 134071 in decimal: one reference for the code point, not two for its
        // UTF-16 halves. The characters after it stay code page 932 bytes.
        QCOMPARE(fileBytes(QDir(out_).filePath(u"2020-02-03.md"_s)),
            QByteArray("&#134071;") + TextCodec::encodePart(u"野家で牛丼"_s, TextEncoding::Cp932));
        // 😀 is U+1F600, which is 128512 in decimal.
        QCOMPARE(fileBytes(QDir(out_).filePath(u"2020-02-05.md"_s)),
            TextCodec::encodePart(u"笑顔"_s, TextEncoding::Cp932) + QByteArray("&#128512;"));
    }

    // A month that cannot be read is named; the others are written.
    void unreadableMonthNamed()
    {
        QFile damaged(diary_->monthFile(2019, 6));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(notADatabase());
        // Closed before the export, so that the bytes are on disk when the month is opened.
        damaged.close();
        TextExport::Options options;
        options.split = TextExport::Split::PerMonth;
        const TextExport::Outcome outcome = TextExport(options).write(
            diary_->monthFiles, { QDate(2019, 1, 1), QDate(2019, 12, 31) }, out_);
        // June alone is reported: the months of 2019 without a file are no failure, and April and
        // May still give the two files.
        QCOMPARE(outcome.unreadable, QStringList { u"2019/06"_s });
        QCOMPARE(outcome.written.size(), 2);
    }

    // A file that cannot be written stops the export and says which.
    void failureNamesTheFile()
    {
        TextExport::Options options;
        options.split = TextExport::Split::PerDay;
        // The exporter is expected not to make the missing folders. The first day with text, April
        // 29, is the one named.
        const QString missing = QDir(out_).filePath(u"no/such/folder"_s);
        const TextExport::Outcome outcome = TextExport(options).write(
            diary_->monthFiles, { QDate(2019, 4, 1), QDate(2019, 5, 31) }, missing);
        QVERIFY(outcome.failure.contains(u"2019-04-29.txt"_s));
        QVERIFY(outcome.written.isEmpty());
    }

    void cancelStopsBeforeTheNextMonth()
    {
        TextExport::Options options;
        options.split = TextExport::Split::PerDay;
        // The last argument is asked whether to stop. Its true ends the export with nothing on
        // disk, and cancelled tells this apart from a range without entries.
        const TextExport::Outcome outcome = TextExport(options).write(diary_->monthFiles,
            { QDate(2019, 4, 1), QDate(2019, 5, 31) }, out_, [] { return true; });
        QVERIFY(outcome.cancelled);
        QCOMPARE(QDir(out_).entryList(QDir::Files), QStringList());
    }

private:
    std::unique_ptr<DiaryFixture> diary_;
    QString out_;
};

QTEST_GUILESS_MAIN(tst_textexport)
#include "tst_textexport.moc"

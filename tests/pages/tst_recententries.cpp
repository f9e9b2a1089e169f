/*
 * Checks how collectRecentEntries() gathers the newest diary entries by walking back month by
 * month from a given day. Each test builds month files in its own DiaryFixture, runs the walk and
 * compares the keys in order, newest first. Two limits shape the cases: twenty collected entries,
 * and the 49th month without a file. The other tests cover empty rows, unreadable months, text
 * conversion and the month files staying unchanged. Helpers name months by their distance back
 * from one fixed day, so results do not depend on the clock.
 */
#include "pages/RecentEntries.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"

#include <QTest>

using namespace MonthFileTools;

namespace {

// Several tests write 2002 dates and file names out in full, so moving this day means changing
// them too. Day 5 exists in every month, so addMonths() never has to shorten the date.
const QDate Today(2002, 11, 5);

// Zero-padded year, month and day make text order equal to date order: "2002/11/05" sorts before
// "2002/11/30".
QString keyOf(const QDate &day)
{
    return day.toString(u"yyyy/MM/dd");
}

// The month file of the month that lies back months before today's.
QString monthBack(const DiaryFixture &diary, int back)
{
    return diary.monthFile(Today.addMonths(-back));
}

// One entry on the first day of the month back months before today's, its text naming it.
Row entryOfMonthBack(int back)
{
    // Counts from the first of the month, so back = 1 gives "2002/10/01" and back = 11 gives
    // "2001/12/01".
    return { keyOf(QDate(Today.year(), Today.month(), 1).addMonths(-back)),
        QStringLiteral("month %1 back").arg(back) };
}

QStringList keysOf(const QList<RecentEntry> &entries)
{
    QStringList keys;
    for (const RecentEntry &entry : entries)
        keys.append(entry.ymd);
    return keys;
}

// Keys of the days from first to last (inclusive, counting down) of today's month.
QStringList daysDown(int first, int last)
{
    // Both ends are included, so daysDown(25, 6) gives 20 keys; a first below last gives an empty
    // list.
    QStringList keys;
    for (int day = first; day >= last; --day)
        keys.append(keyOf(QDate(Today.year(), Today.month(), day)));
    return keys;
}

// Rows run upwards, opposite to the order in which entries are expected back. The range must stay
// within 1 to 30, the days of November, or keyOf() gets an invalid date.
QList<Row> daysOfTodaysMonth(int from, int to)
{
    QList<Row> rows;
    for (int day = from; day <= to; ++day)
        rows.append(
            { keyOf(QDate(Today.year(), Today.month(), day)), QStringLiteral("day %1").arg(day) });
    return rows;
}

} // namespace

class tst_RecentEntries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twentyFiveEntriesGiveTheTwentyNewest()
    {
        DiaryFixture diary;
        // Days 25 down to 6 make up the twenty. Days 5 to 1 are left out, and so is the October
        // entry written next.
        writeMonthFile(monthBack(diary, 0), daysOfTodaysMonth(1, 25));
        writeMonthFile(monthBack(diary, 1), { entryOfMonthBack(1) });

        const QList<RecentEntry> entries = collectRecentEntries(diary.monthFiles, Today);

        QCOMPARE(keysOf(entries), daysDown(25, 6));
        QCOMPARE(entries.first().text, QStringLiteral("day 25"));
        QCOMPARE(entries.last().text, QStringLiteral("day 6"));
    }

    void exactlyTwentyAreAllCollected()
    {
        DiaryFixture diary;
        writeMonthFile(monthBack(diary, 0), daysOfTodaysMonth(1, 12));
        QList<Row> older;
        for (int day = 1; day <= 8; ++day)
            older.append({ keyOf(QDate(2002, 8, day)), QStringLiteral("August %1").arg(day) });
        // 12 entries in November and 8 in August make exactly 20, so the last one must not be lost
        // to the limit. September and October have no file, and the walk has to pass over them.
        writeMonthFile(monthBack(diary, 3), older);

        const QList<RecentEntry> entries = collectRecentEntries(diary.monthFiles, Today);

        QStringList expected = daysDown(12, 1);
        for (int day = 8; day >= 1; --day)
            expected.append(keyOf(QDate(2002, 8, day)));
        QCOMPARE(keysOf(entries), expected);
    }

    void nothingToCollect_data()
    {
        QTest::addColumn<bool>("emptyFiles");
        QTest::newRow("no month files at all") << false;
        QTest::newRow("month files holding only empty rows") << true;
    }
    void nothingToCollect()
    {
        QFETCH(bool, emptyFiles);
        DiaryFixture diary;
        if (emptyFiles) {
            // An empty string and a NULL are two different stored values; neither makes an entry.
            writeMonthFile(
                monthBack(diary, 0), { { "2002/11/01", "" }, { "2002/11/02", std::nullopt } });
            writeMonthFile(monthBack(diary, 2), { { "2002/09/01", "" } });
        }
        QVERIFY(collectRecentEntries(diary.monthFiles, Today).isEmpty());
    }

    void emptyRowsAreSkippedAndNotCounted()
    {
        DiaryFixture diary;
        // 30 rows of today's month of which every third is empty or NULL: 20 are entries.
        QList<Row> rows;
        QStringList expected;
        for (int day = 1; day <= 30; ++day) {
            const QString key = keyOf(QDate(2002, 11, day));
            if (day % 3 == 0) {
                // Odd multiples of three (3, 9, 15, 21, 27) get an empty string, even ones (6, 12,
                // 18, 24, 30) a NULL. The explicit optional gives both branches of the conditional
                // one type.
                rows.append({ key, day % 2 ? std::optional<QString>(QString("")) : std::nullopt });
            } else {
                rows.append({ key, QStringLiteral("day %1").arg(day) });
                // Days are visited upwards, so prepending leaves the newest key first, as the walk
                // returns them.
                expected.prepend(key);
            }
        }
        writeMonthFile(monthBack(diary, 0), rows);
        writeMonthFile(monthBack(diary, 1), { entryOfMonthBack(1) });
        // This is the 21st expected key, and mid(0, 20) below cuts it off again. If skipped rows
        // were counted towards the limit, fewer than 20 keys would come back.
        expected.append(entryOfMonthBack(1).ymd);

        const QList<RecentEntry> entries = collectRecentEntries(diary.monthFiles, Today);

        // 20 from today's month, then October's entry would be the 21st: none of it is taken.
        QCOMPARE(keysOf(entries), expected.mid(0, 20));
        for (const RecentEntry &entry : entries)
            QVERIFY(!entry.text.isEmpty());
    }

    // Months without a file are counted over the whole walk; the 49th ends it. Files hold one
    // entry each; unreadable ones are not databases.
    void walkEndsAtTheFortyNinthMonthWithoutFile_data()
    {
        // The numbers in all three columns are months back from today's month, with 0 for that
        // month itself.
        QTest::addColumn<QList<int>>("filesBack");
        QTest::addColumn<QList<int>>("unreadableBack");
        QTest::addColumn<QList<int>>("collectedBack");
        // Months 1 to 49 have no file, which makes 49, so the walk ends before month 50.
        QTest::newRow("49 in a row end the walk before month 50")
            << QList<int> { 0, 50 } << QList<int> {} << QList<int> { 0 };
        // Months 1 to 48 make only 48 misses, one short of the end.
        QTest::newRow("48 in a row leave month 49 to be read")
            << QList<int> { 0, 49 } << QList<int> {} << QList<int> { 0, 49 };
        // Misses are months 1 to 9 (9) and 13 to 51 (39), together 48, so month 52 is still read.
        // A count that began again after each file would not be told apart by this row, but is by
        // the next.
        QTest::newRow("count goes on after months with files: 52 back is still read")
            << QList<int> { 0, 10, 11, 12, 52 } << QList<int> {}
            << QList<int> { 0, 10, 11, 12, 52 };
        // One more miss, month 52, brings the count to 9 + 40 = 49, and month 53 is not reached.
        QTest::newRow("count goes on after months with files: the walk ends at 52 back")
            << QList<int> { 0, 10, 11, 12, 53 } << QList<int> {} << QList<int> { 0, 10, 11, 12 };
        // Month 1 has a file, though an unreadable one, so only months 2 to 49 count: 48 misses.
        QTest::newRow("an unreadable month does not count as one without a file")
            << QList<int> { 0, 50 } << QList<int> { 1 } << QList<int> { 0, 50 };
        // Months 0 to 47 are 48 misses, so month 48 is read; in the next row month 48 is missing
        // too and is the 49th.
        QTest::newRow("no file for today's month counts too")
            << QList<int> { 48 } << QList<int> {} << QList<int> { 48 };
        QTest::newRow("no file for today's month, 49 to go")
            << QList<int> { 49 } << QList<int> {} << QList<int> {};
    }
    void walkEndsAtTheFortyNinthMonthWithoutFile()
    {
        QFETCH(QList<int>, filesBack);
        QFETCH(QList<int>, unreadableBack);
        QFETCH(QList<int>, collectedBack);
        DiaryFixture diary;
        for (int back : filesBack)
            writeMonthFile(monthBack(diary, back), { entryOfMonthBack(back) });
        for (int back : unreadableBack) {
            const QDate month = Today.addMonths(-back);
            // Builds the month file's name by hand, four digits of year and two of month: back = 1
            // gives nikki/200210.mdb.
            diary.programFolder.write(QStringLiteral("nikki/%1%2.mdb")
                                          .arg(month.year(), 4, 10, QChar('0'))
                                          .arg(month.month(), 2, 10, QChar('0')),
                notADatabase());
        }
        QStringList expected;
        for (int back : collectedBack)
            expected.append(entryOfMonthBack(back).ymd);

        QCOMPARE(keysOf(collectRecentEntries(diary.monthFiles, Today)), expected);
    }

    void walkCrossesTheYearBoundary()
    {
        DiaryFixture diary;
        writeMonthFile(
            diary.monthFile(2003, 1), { { "2003/01/02", "初夢" }, { "2003/01/01", "元日" } });
        // The later day is stored second here, while the January rows are stored newest first;
        // both months must come out newest first.
        writeMonthFile(diary.monthFile(2002, 12),
            { { "2002/12/25", "クリスマス" }, { "2002/12/31", "大晦日" } });
        const QList<RecentEntry> entries
            = collectRecentEntries(diary.monthFiles, QDate(2003, 1, 15));
        QCOMPARE(keysOf(entries),
            QStringList({ "2003/01/02", "2003/01/01", "2002/12/31", "2002/12/25" }));
        // The comparison above leaves the test on a mismatch, so a third entry exists here. It
        // shows that texts stay with their keys across the change of month.
        QCOMPARE(entries[2].text, QStringLiteral("大晦日"));
    }

    // Rows stored out of key order (the physical order) still come newest first.
    void rowsComeInKeyOrderFromTheLast()
    {
        DiaryFixture diary;
        // The 30th lies after today but in today's month, and is still expected: the walk starts
        // from the month, not from the day.
        writeMonthFile(monthBack(diary, 0),
            { { "2002/11/03", "c" }, { "2002/11/30", "after today" }, { "2002/11/01", "a" },
                { "2002/11/02", "b" } });
        writeMonthFile(
            diary.monthFile(2002, 12), { { "2002/12/01", "next month is never visited" } });
        QCOMPARE(keysOf(collectRecentEntries(diary.monthFiles, Today)),
            QStringList({ "2002/11/30", "2002/11/03", "2002/11/02", "2002/11/01" }));
    }

    void unreadableMonthsAreSkipped_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file that is not a database") << "garbage";
        QTest::newRow("a database without the table") << "no table";
        QTest::newRow("a folder with a month file's name") << "folder";
    }
    void unreadableMonthsAreSkipped()
    {
        QFETCH(QString, kind);
        DiaryFixture diary;
        writeMonthFile(monthBack(diary, 0), { entryOfMonthBack(0) });
        writeMonthFile(monthBack(diary, 2), { entryOfMonthBack(2) });
        const QString unreadable = monthBack(diary, 1);
        // The name written here must be that of monthBack(diary, 1), the file or folder the other
        // two kinds make. Readable months on both sides show that the walk goes on past it.
        if (kind == "garbage")
            diary.programFolder.write("nikki/200210.mdb", notADatabase());
        else if (kind == "no table")
            Connection(unreadable).exec("CREATE TABLE other (x)");
        else
            QDir().mkpath(unreadable);
        const QByteArray before = TestFiles::read(unreadable);

        QCOMPARE(keysOf(collectRecentEntries(diary.monthFiles, Today)),
            QStringList({ entryOfMonthBack(0).ymd, entryOfMonthBack(2).ymd }));
        QCOMPARE(TestFiles::read(unreadable), before);
    }

    void textsAreConvertedAndFilesLeftUnchanged()
    {
        DiaryFixture diary;
        const QString path = monthBack(diary, 0);
        writeMonthFile(path,
            { { "2002/11/01", "一行目\r\n二行目\r\n" }, { "2002/11/02", "lone\ronly\n" } }, 200211);
        // Read before collecting, so the comparison below shows whether the conversion to `<BR>`
        // reached the stored rows or only the returned texts.
        const QByteArray before = TestFiles::read(path);

        const QList<RecentEntry> entries = collectRecentEntries(diary.monthFiles, Today);

        QCOMPARE(entries.size(), 2);
        // The newer day comes first, so index 0 is the row stored second. Its lone CR and lone LF
        // stay, while both pairs of the other text are converted, the closing one included.
        QCOMPARE(entries[0].text, QStringLiteral("lone\ronly\n"));
        QCOMPARE(entries[1].text, QStringLiteral("一行目\r<BR>\n二行目\r<BR>\n"));
        QCOMPARE(TestFiles::read(path), before);
        // The month file must be the only entry in the data folder, so reading may leave no side
        // file behind.
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList({ "200211.mdb" }));
        const std::optional<bool> held = isHeldOpen(path);
        // An empty optional gives no answer to whether the file is held open, and the check is
        // then passed over.
        if (held)
            QVERIFY(!*held);
    }
};

QTEST_GUILESS_MAIN(tst_RecentEntries)
#include "tst_recententries.moc"

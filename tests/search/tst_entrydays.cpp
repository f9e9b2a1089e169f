#include "search/EntryDays.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

using namespace MonthFileTools;
using namespace Qt::Literals::StringLiterals;

namespace {

QList<int> daysIn(const EntryDays::Days &days)
{
    QList<int> list;
    for (int day = 0; day < 32; ++day) {
        if (days.test(day))
            list.append(day);
    }
    return list;
}

// Puts a file's modification time a day back, as if it had been written long ago.
void ageFile(const QString &path, const QDateTime &when)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
}

// What is done to a month file around the warming of the marks.
enum class Around { LockedAfter, SavedAfter, ChangedInPlaceAfter, LockedWhileWarming };

} // namespace

Q_DECLARE_METATYPE(Around)

class tst_entrydays : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { diary_ = std::make_unique<DiaryFixture>(); }

    void daysWithTextOnly()
    {
        // Day 10's text runs on over several pages of the file; day 8 holds an empty blob, as a
        // file written by another tool may.
        const QString path = diary_->monthFile(2002, 11);
        writeMonthFile(path,
            { { u"2002/11/01"_s, u"晴れ"_s }, { u"2002/11/02"_s, QString() },
                { u"2002/11/03"_s, std::nullopt }, { u"2002/11/30"_s, u" "_s },
                { u"2002/11/10"_s, u"長"_s.repeated(20000) }, { u"2002-11-04"_s, u"x"_s },
                { u"2002/12/05"_s, u"x"_s } });
        Connection(path).exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/08', x'')");
        QCOMPARE(daysIn(EntryDays::read(diary_->monthFiles, 2002, 11)), (QList<int> { 1, 10, 30 }));
        EntryDays days(diary_->monthFiles);
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), (QList<int> { 1, 10, 30 }));
    }

    void aLockedMonthIsReadAgainOnceFree()
    {
        // Long unchanged, so a month read whole would be kept as read.
        const QString path = diary_->monthFile(2002, 11);
        writeMonthFile(path, { { u"2002/11/05"_s, u"a"_s } });
        ageFile(path, QDateTime::currentDateTime().addDays(-1));
        EntryDays days(diary_->monthFiles);
        {
            Connection writer(path);
            writer.exec("BEGIN EXCLUSIVE");
            QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int>());
            writer.exec("ROLLBACK");
        }
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int> { 5 });
    }

    void nothingReadableHasNoDays()
    {
        diary_->programFolder.write(u"nikki/200304.mdb"_s, notADatabase());
        EntryDays days(diary_->monthFiles);
        QCOMPARE(daysIn(days.ofMonth(2003, 4)), QList<int>());
        QCOMPARE(diary_->programFolder.read(u"nikki/200304.mdb"_s), notADatabase());
        // A month without a file stays without one.
        QCOMPARE(daysIn(days.ofMonth(2003, 5)), QList<int>());
        QVERIFY(!QFile::exists(diary_->monthFile(2003, 5)));
    }

    void followsTheMonthFile()
    {
        EntryDays days(diary_->monthFiles);
        diary_->write(QDate(2002, 11, 5), u"a"_s);
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int> { 5 });
        diary_->write(QDate(2002, 11, 6), u"b"_s);
        diary_->write(QDate(2002, 11, 5), QString());
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int> { 6 });
        QVERIFY(QFile::remove(diary_->monthFile(2002, 11)));
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int>());
    }

    void aFileChangedInPlaceIsReadAgain()
    {
        // Long unchanged, so what was read is kept; then changed where it lies, its
        // modification time put back: its status change still tells.
        const QString path = diary_->monthFile(2002, 11);
        writeMonthFile(path, { { u"2002/11/05"_s, u"a"_s } });
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        ageFile(path, old);
        EntryDays days(diary_->monthFiles);
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int> { 5 });
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), QList<int> { 5 });
        Connection(path).exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/07', 'b')");
        ageFile(path, old);
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), (QList<int> { 5, 7 }));
    }

    // What happens to November's file around the background warming, and what its next fill
    // shows. The file was written long ago, so a reading of it is kept while it stays as it was.
    void warmingIsTakenOnlyWhileTheFileIsAsRead_data()
    {
        QTest::addColumn<bool>("warm");
        QTest::addColumn<Around>("around");
        QTest::addColumn<QList<int>>("shown");
        // Locked after the warming: the fill cannot read the file, so its days come from the
        // warming. Without a warming the same fill has nothing to show.
        QTest::newRow("warmed, then locked") << true << Around::LockedAfter << QList<int> { 5 };
        QTest::newRow("not warmed, locked") << false << Around::LockedAfter << QList<int>();
        // The save renames a new file in: the warming's reading is of the file before it.
        QTest::newRow("warmed, then saved") << true << Around::SavedAfter << QList<int> { 5, 6 };
        QTest::newRow("warmed, then changed in place")
            << true << Around::ChangedInPlaceAfter << QList<int> { 5, 7 };
        // The warming could not read it: the fill does, once the lock has passed.
        QTest::newRow("locked while warming")
            << true << Around::LockedWhileWarming << QList<int> { 5 };
    }

    void warmingIsTakenOnlyWhileTheFileIsAsRead()
    {
        QFETCH(bool, warm);
        QFETCH(Around, around);
        QFETCH(QList<int>, shown);
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        const QString path = diary_->monthFile(2002, 11);
        diary_->write(QDate(2002, 11, 5), u"a"_s);
        ageFile(path, old);
        EntryDays days(diary_->monthFiles);
        {
            std::optional<Connection> writer;
            if (around == Around::LockedWhileWarming) {
                writer.emplace(path);
                writer->exec("BEGIN EXCLUSIVE");
            }
            if (warm) {
                days.warm();
                days.finishWarming();
            }
        }
        std::optional<Connection> writer;
        switch (around) {
        case Around::LockedAfter:
            writer.emplace(path);
            writer->exec("BEGIN EXCLUSIVE");
            break;
        case Around::SavedAfter:
            diary_->write(QDate(2002, 11, 6), u"b"_s);
            ageFile(path, old);
            break;
        case Around::ChangedInPlaceAfter:
            Connection(path).exec("INSERT INTO nikki (ymd, bunsho) VALUES ('2002/11/07', 'b')");
            ageFile(path, old);
            break;
        case Around::LockedWhileWarming:
            break;
        }
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), shown);
        // Kept as shown: a second fill reads nothing new.
        QCOMPARE(daysIn(days.ofMonth(2002, 11)), shown);
    }

    void warmingReadsEveryMonth()
    {
        // Read newest first, each month its own; a damaged month is passed over and still shows
        // nothing at its fill.
        const QDateTime old = QDateTime::currentDateTime().addDays(-1);
        const QList<QDate> written { QDate(1999, 12, 31), QDate(2002, 11, 5), QDate(2003, 1, 2) };
        for (const QDate &day : written) {
            diary_->write(day, u"a"_s);
            ageFile(diary_->monthFile(day.year(), day.month()), old);
        }
        diary_->programFolder.write(u"nikki/200304.mdb"_s, notADatabase());
        EntryDays days(diary_->monthFiles);
        days.warm();
        days.finishWarming();
        std::vector<std::unique_ptr<Connection>> writers;
        for (const QDate &day : written) {
            writers.push_back(
                std::make_unique<Connection>(diary_->monthFile(day.year(), day.month())));
            writers.back()->exec("BEGIN EXCLUSIVE");
        }
        for (const QDate &day : written)
            QCOMPARE(daysIn(days.ofMonth(day.year(), day.month())), QList<int> { day.day() });
        QCOMPARE(daysIn(days.ofMonth(2003, 4)), QList<int>());
    }

    void stoppedWhileWarming()
    {
        // Going away while the warming runs waits for it, and leaves the files as they were.
        for (int month = 1; month <= 12; ++month)
            diary_->write(QDate(2001, month, 1), u"a"_s);
        const QByteArray before = diary_->programFolder.read(u"nikki/200106.mdb"_s);
        {
            EntryDays days(diary_->monthFiles);
            days.warm();
        }
        QCOMPARE(diary_->programFolder.read(u"nikki/200106.mdb"_s), before);
    }

private:
    std::unique_ptr<DiaryFixture> diary_;
};

QTEST_GUILESS_MAIN(tst_entrydays)
#include "tst_entrydays.moc"

#include "storage/DateKey.h"
#include "storage/MonthFileTools.h"
#include "storage/VersionFile.h"
#include "storage/VersionTexts.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace MonthFileTools;

namespace {

const QDate Day(2002, 11, 8);

// One save of Day: the moment it happens and the text it stores.
struct Save {
    QDateTime at;
    QString text;
};
using Saves = QList<Save>;

QDateTime at(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2002, month, day), QTime(hour, minute));
}

// count saves on one day, a minute apart, storing prefix0, prefix1, ...
Saves sameDay(const QDateTime &start, int count, const QString &prefix)
{
    Saves saves;
    for (int i = 0; i < count; ++i)
        saves.append({ start.addSecs(60 * i), prefix + QString::number(i) });
    return saves;
}

// One save on each of count days after start, storing prefix1, prefix2, ...
Saves dailyFrom(const QDateTime &start, int count, const QString &prefix)
{
    Saves saves;
    for (int i = 1; i <= count; ++i)
        saves.append({ start.addDays(i), prefix + QString::number(i) });
    return saves;
}

// prefix from..to, newest first.
QStringList downFrom(const QString &prefix, int from, int to)
{
    QStringList texts;
    for (int i = from; i >= to; --i)
        texts.append(prefix + QString::number(i));
    return texts;
}

// The texts of a file's table "versions", newest first; none without the table.
QStringList versionsIn(const QString &path)
{
    Connection db(path, SQLITE_OPEN_READONLY);
    if (db.query("SELECT 1 FROM sqlite_master WHERE name = 'versions'").isEmpty())
        return {};
    QStringList texts;
    for (const auto &row : db.query("SELECT bunsho FROM versions ORDER BY saved DESC, rowid DESC"))
        texts.append(row.value(0).value_or(QString()));
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(Saves)

class tst_DayVersions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QDir::setCurrent(QDir::tempPath()); }

    // A table of save sequences of one day, each save at its pinned moment; afterwards the day
    // holds the last text and the versions listed newest first.
    void savesKeepAndThinVersions_data()
    {
        QTest::addColumn<Saves>("saves");
        QTest::addColumn<QStringList>("versions");
        QTest::addColumn<QStringList>("deleted"); // versions kept because a save emptied the day

        QTest::newRow("first save keeps nothing")
            << Saves { { at(11, 8, 9), "a" } } << QStringList() << QStringList();
        QTest::newRow("same text keeps nothing")
            << Saves { { at(11, 8, 9), "a" }, { at(11, 8, 10), "a" }, { at(11, 9, 9), "a" } }
            << QStringList() << QStringList();
        QTest::newRow("change keeps the replaced text")
            << Saves { { at(11, 8, 9), "a" }, { at(11, 8, 10), "b" }, { at(11, 8, 11), "c" } }
            << QStringList { "b", "a" } << QStringList();
        QTest::newRow("an empty row replaced keeps nothing") << Saves { { at(11, 8, 9), "" },
            { at(11, 8, 10), "a" } } << QStringList() << QStringList();
        QTest::newRow("delete keeps the last text")
            << Saves { { at(11, 8, 9), "a" }, { at(11, 8, 10), "" } } << QStringList { "a" }
            << QStringList { "a" };
        QTest::newRow("spaces and a lone line break are text")
            << Saves { { at(11, 8, 9), " " }, { at(11, 8, 10), "\r\n" }, { at(11, 8, 11), "x" } }
            << QStringList { "\r\n", " " } << QStringList();

        // 3 versions on 11/8, then one on each of 7 later days: 11/8 is the 8th editing day
        // back, so only its last version stays.
        Saves eightDays = sameDay(at(11, 8, 9), 3, "a");
        eightDays += dailyFrom(at(11, 8, 12), 7, "b");
        QTest::newRow("earlier editing days keep their last version")
            << eightDays
            << (downFrom("b", 6, 1) << "a2"
                                    << "a1")
            << QStringList();

        // Within 7 editing days every version stays, however far apart the days are.
        Saves sevenDays = sameDay(at(1, 1, 9), 3, "a");
        sevenDays += { { at(3, 1, 9), "b1" }, { at(5, 1, 9), "b2" }, { at(7, 1, 9), "b3" },
            { at(8, 1, 9), "b4" }, { at(9, 1, 9), "b5" }, { at(11, 1, 9), "b6" } };
        QTest::newRow("seven editing days keep all") << sevenDays
                                                     << (downFrom("b", 5, 1) << "a2"
                                                                             << "a1"
                                                                             << "a0")
                                                     << QStringList();

        QTest::newRow("at most fifty, the oldest go")
            << sameDay(at(11, 8, 9), 61, "t") << downFrom("t", 59, 10) << QStringList();

        // The deleted text is neither its editing day's last version nor recent, and the limit
        // is full: it stays all the same.
        Saves deletedThenBusy { { at(11, 1, 9), "keep" }, { at(11, 1, 10), "" },
            { at(11, 1, 11), "y" }, { at(11, 1, 12), "z" } };
        deletedThenBusy += dailyFrom(at(11, 1, 12), 7, "d");
        deletedThenBusy += sameDay(at(11, 20, 9), 60, "t");
        QTest::newRow("a deleted day's last text is always kept")
            << deletedThenBusy << (downFrom("t", 58, 10) << "keep") << QStringList { "keep" };

        // Written and emptied on each of 50 days, then edited on 10 more: the deleted texts go
        // by the rule like any other (every editing day keeps its last, and the limit drops
        // the oldest), so all the recent versions stay and so does the newest deletion.
        Saves emptiedThenEdited;
        QStringList deletedKept;
        for (int i = 0; i < 50; ++i) {
            const QDateTime day = at(1, 1, 9).addDays(i);
            emptiedThenEdited += { { day, "x" + QString::number(i) }, { day.addSecs(60), "" } };
        }
        emptiedThenEdited += dailyFrom(at(1, 1, 9).addDays(60), 10, "e");
        QTest::newRow("a day emptied fifty times, then edited ten times")
            << emptiedThenEdited << (downFrom("e", 9, 1) + downFrom("x", 49, 9))
            << downFrom("x", 49, 9);
    }

    void savesKeepAndThinVersions()
    {
        QFETCH(Saves, saves);
        QFETCH(QStringList, versions);
        QFETCH(QStringList, deleted);

        DiaryFixture diary;
        for (const Save &save : saves)
            diary.write(Day, save.text, save.at);

        QCOMPARE(diary.entries.load(Day).text, saves.last().text);
        QStringList texts;
        QStringList deletedTexts;
        QDateTime previous;
        for (const DayVersion &version : diary.entries.versions(Day)) {
            texts.append(version.text);
            if (version.deletedDay)
                deletedTexts.append(version.text);
            QVERIFY2(!previous.isValid() || version.saved <= previous, "newest first");
            previous = version.saved;
        }
        QCOMPARE(texts, versions);
        QCOMPARE(deletedTexts, deleted);
    }

    // A version carries the moment of the save that replaced it; other days keep their own.
    void versionIsStampedWithItsSaveAndBelongsToItsDay()
    {
        DiaryFixture diary;
        const QDate other(2002, 11, 9);
        diary.clock.pin(at(11, 8, 9));
        diary.entries.save(Day, "old");
        diary.entries.save(other, "other old");
        diary.clock.pin(QDateTime(QDate(2002, 11, 8), QTime(21, 4, 5, 678)));
        diary.entries.save(Day, "new");

        const QList<DayVersion> versions = diary.entries.versions(Day);
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions[0].text, QStringLiteral("old"));
        QCOMPARE(versions[0].saved, QDateTime(QDate(2002, 11, 8), QTime(21, 4, 5, 678)));
        QVERIFY(!versions[0].deletedDay);
        QCOMPARE(diary.entries.versions(other), QList<DayVersion>());
        QCOMPARE(diary.entries.versions(QDate(2002, 12, 1)), QList<DayVersion>()); // no month file
    }

    // The month file keeps its table nikki exactly as it was; the versions are a second table,
    // and the rename that stores the new text stores the version with it.
    void nikkiTableStaysAsItIs()
    {
        DiaryFixture diary;
        diary.clock.pin(at(11, 8, 9));
        const QString path = diary.monthFile(2002, 11);
        diary.entries.save(Day, "first");
        const auto schemaOfNikki = [&] {
            Connection db(path, SQLITE_OPEN_READONLY);
            return db.query("SELECT type, name, sql FROM sqlite_master "
                            "WHERE tbl_name = 'nikki' ORDER BY name");
        };
        const auto before = schemaOfNikki();
        diary.entries.save(Day, "second");

        QCOMPARE(schemaOfNikki(), before);
        QCOMPARE(readRows(path), (QList<Row> { { dateKey(Day), QStringLiteral("second") } }));
        Connection db(path, SQLITE_OPEN_READONLY);
        const auto versions = db.query("SELECT ymd, bunsho FROM versions");
        QCOMPARE(versions.size(), 1);
        QCOMPARE(versions[0][0], std::optional<QString>(dateKey(Day)));
        QCOMPARE(versions[0][1], std::optional<QString>("first"));
        QCOMPARE(entriesOf(diary.dataFolder()), QStringList { "200211.mdb" });
        QVERIFY(!QFileInfo::exists(diary.monthFiles.workFile()));
    }

    // Versions gather in the month file, so that each lands with its save, until MoveOutAt of
    // them move into the versions file beside it; the listing shows both places as one.
    void versionsMoveOutOfTheMonthFileOnceFull()
    {
        DiaryFixture diary;
        const Saves saves = sameDay(at(11, 8, 9), VersionFile::MoveOutAt + 3, "t");
        for (const Save &save : saves)
            diary.write(Day, save.text, save.at);
        // MoveOutAt + 2 versions: MoveOutAt moved at the save after they were all there, the
        // last two made after it.
        const QString month = diary.monthFile(2002, 11);
        const QString moved = VersionFile::of(month);
        QCOMPARE(
            entriesOf(diary.dataFolder()), (QStringList { "200211.mdb", "200211.versions.db" }));
        QCOMPARE(
            versionsIn(month), (downFrom("t", VersionFile::MoveOutAt + 1, VersionFile::MoveOutAt)));
        QCOMPARE(versionsIn(moved), downFrom("t", VersionFile::MoveOutAt - 1, 0));
        // As private as the month file.
        QCOMPARE(QFile::permissions(moved),
            TestFiles::shownAs(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(versionTexts(diary.entries.versions(Day)),
            downFrom("t", VersionFile::MoveOutAt + 1, 0));
        QCOMPARE(readRows(month), (QList<Row> { { dateKey(Day), saves.last().text } }));
    }

    // A move cut short (the versions file written, the month file never renamed in) leaves the
    // same versions in both places: each is listed once, and the next move adds none twice.
    void aMoveCutShortLeavesNoTwin()
    {
        DiaryFixture diary;
        const QString month = diary.monthFile(2002, 11);
        const Saves first = sameDay(at(11, 8, 9), VersionFile::MoveOutAt, "t");
        for (const Save &save : first)
            diary.write(Day, save.text, save.at);
        // The MoveOutAt - 1 versions as a move that stopped before its rename left them.
        {
            Connection db(VersionFile::of(month));
            db.exec("CREATE TABLE versions (ymd TEXT NOT NULL, saved TEXT NOT NULL, "
                    "bunsho TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)");
            db.query("ATTACH DATABASE ?1 AS month", { month });
            db.exec("INSERT INTO versions SELECT ymd, saved, bunsho, deleted FROM month.versions");
        }
        QCOMPARE(diary.entries.versions(Day).size(), VersionFile::MoveOutAt - 1);

        for (const Save &save : sameDay(at(11, 9, 9), 3, "u"))
            diary.write(Day, save.text, save.at);
        QCOMPARE(versionTexts(diary.entries.versions(Day)),
            (QStringList { "u1", "u0", "t" + QString::number(VersionFile::MoveOutAt - 1) }
                + downFrom("t", VersionFile::MoveOutAt - 2, 0)));
        const QStringList moved = versionsIn(VersionFile::of(month));
        QCOMPARE(moved.size(), QSet<QString>(moved.begin(), moved.end()).size());
    }

    // A move killed while writing the versions file leaves its journal beside it: the versions
    // are read all the same, the unfinished move rolled back.
    void aMoveKilledMidWriteLeavesVersionsReadable()
    {
        DiaryFixture diary;
        for (const Save &save : sameDay(at(11, 8, 9), VersionFile::MoveOutAt + 2, "t"))
            diary.write(Day, save.text, save.at);
        const QString moved = VersionFile::of(diary.monthFile(2002, 11));
        const QList<DayVersion> before = diary.entries.versions(Day);
        QCOMPARE(before.size(), VersionFile::MoveOutAt + 1);

        // The file and its journal as a kill in the middle of a transaction leaves them.
        QTemporaryDir scratch;
        QVERIFY(QFile::copy(moved, scratch.filePath("before")));
        {
            Connection db(moved);
            // A cache of one page spills the change into the file before the commit: the file
            // is half written, its journal holds what it was.
            db.exec("PRAGMA cache_size = 1");
            db.exec("BEGIN IMMEDIATE");
            db.exec("DELETE FROM versions");
            db.exec("INSERT INTO versions VALUES ('x', 'x', 'half written', 0)");
            QVERIFY(QFile::copy(moved, scratch.filePath("db")));
            QVERIFY(QFile::copy(moved + "-journal", scratch.filePath("journal")));
            db.exec("ROLLBACK");
        }
        QFile::remove(moved);
        QVERIFY(QFile::copy(scratch.filePath("db"), moved));
        QVERIFY(QFile::copy(scratch.filePath("journal"), moved + "-journal"));
        QVERIFY(TestFiles::read(moved) != TestFiles::read(scratch.filePath("before")));

        QCOMPARE(diary.entries.versions(Day), before);
        QVERIFY(!QFileInfo::exists(moved + "-journal"));
    }

    // A versions file that is not a database stops nothing: saves go on, their versions stay in
    // the month file and are listed, and the damaged file is left as it is.
    void aDamagedVersionsFileStopsNoSave()
    {
        DiaryFixture diary;
        const QString moved = VersionFile::of(diary.monthFile(2002, 11));
        TestFiles::write(moved, notADatabase());
        const Saves saves = sameDay(at(11, 8, 9), VersionFile::MoveOutAt + 3, "t");
        for (const Save &save : saves)
            diary.write(Day, save.text, save.at);
        QCOMPARE(diary.entries.load(Day).text, saves.last().text);
        QCOMPARE(
            versionsIn(diary.monthFile(2002, 11)), downFrom("t", VersionFile::MoveOutAt + 1, 0));
        QCOMPARE(diary.entries.versions(Day).size(), VersionFile::MoveOutAt + 2);
        QCOMPARE(TestFiles::read(moved), notADatabase());
    }

    // A versions file found beside the month carrying more than its rows (a trigger that
    // empties it, a view, another table) is made afresh from its rows before a move writes into
    // it: its versions and the moved ones are all kept, and nothing else is left in it.
    void aVersionsFileOfAnotherLayoutGivesOnlyItsRows()
    {
        DiaryFixture diary;
        const QString moved = VersionFile::of(diary.monthFile(2002, 11));
        QDir().mkpath(diary.dataFolder());
        {
            Connection db(moved);
            db.exec("CREATE TABLE versions (ymd TEXT NOT NULL, saved TEXT NOT NULL, "
                    "bunsho TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)");
            db.query("INSERT INTO versions VALUES (?1, ?2, '見つけた版', 0)",
                { dateKey(Day), at(11, 8, 8).toString(Qt::ISODateWithMs) });
            db.exec("CREATE TRIGGER forget AFTER INSERT ON versions BEGIN DELETE FROM versions; "
                    "END; CREATE VIEW everything AS SELECT * FROM versions; "
                    "CREATE TABLE other (a)");
        }
        const Saves saves = sameDay(at(11, 8, 9), VersionFile::MoveOutAt + 2, "t");
        for (const Save &save : saves)
            diary.write(Day, save.text, save.at);
        QCOMPARE(versionsIn(moved),
            downFrom("t", VersionFile::MoveOutAt - 1, 0) + QStringList { "見つけた版" });
        QCOMPARE(versionTexts(diary.entries.versions(Day)),
            downFrom("t", VersionFile::MoveOutAt, 0) + QStringList { "見つけた版" });
        Connection db(moved, SQLITE_OPEN_READONLY);
        QCOMPARE(db.query("SELECT name FROM sqlite_master ORDER BY name"),
            (QList<QList<std::optional<QString>>> {
                { QStringLiteral("versions") }, { QStringLiteral("versions_day") } }));
    }

    // A month file written by an earlier version of the program holds all its versions in its
    // own table, with an index: they are listed, and its next save moves them out.
    void earlierMonthFilesGiveUpTheirVersions()
    {
        DiaryFixture diary;
        const QString month = diary.monthFile(2002, 11);
        writeMonthFile(month, { { dateKey(Day), QStringLiteral("今") } }, 200211);
        {
            Connection db(month);
            db.exec("CREATE TABLE versions (ymd TEXT NOT NULL, saved TEXT NOT NULL, "
                    "bunsho TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)");
            db.exec("CREATE INDEX versions_day ON versions(ymd, saved)");
            for (int i = 0; i < 20; ++i) {
                db.query("INSERT INTO versions VALUES (?1, ?2, ?3, 0)",
                    { dateKey(Day), at(11, 8, 9, i).toString(Qt::ISODateWithMs),
                        "v" + QString::number(i) });
            }
        }
        diary.clock.pin(at(11, 8, 21));
        QCOMPARE(diary.entries.versions(Day).size(), 20);

        diary.entries.save(Day, QStringLiteral("次"));
        QCOMPARE(versionsIn(VersionFile::of(month)).size(), 20);
        QCOMPARE(versionsIn(month), QStringList { "今" });
        QCOMPARE(
            versionTexts(diary.entries.versions(Day)), QStringList { "今" } + downFrom("v", 19, 0));
    }

    void thinnedListsWhatTheRuleDrops_data()
    {
        QTest::addColumn<QList<DayVersion>>("versions");
        QTest::addColumn<QList<qint64>>("dropped");

        const auto version = [](qint64 id, int day, bool deleted = false) {
            return DayVersion { id, at(11, day, 9, int(id % 60)), QStringLiteral("v"), deleted };
        };
        QTest::newRow("none") << QList<DayVersion>() << QList<qint64>();
        QTest::newRow("eighth editing day keeps its last") << QList<DayVersion> { version(10, 20),
            version(9, 19), version(8, 18), version(7, 17), version(6, 16), version(5, 15),
            version(4, 14), version(3, 13), version(2, 13), version(1, 13, true) }
                                                           << QList<qint64> { 2 };
    }

    void thinnedListsWhatTheRuleDrops()
    {
        QFETCH(QList<DayVersion>, versions);
        QFETCH(QList<qint64>, dropped);
        QCOMPARE(DayVersions::thinned(versions), dropped);
    }
};

QTEST_GUILESS_MAIN(tst_DayVersions)
#include "tst_dayversions.moc"

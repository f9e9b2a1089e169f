#include "storage/MonthFileTools.h"
#include "storage/SqliteFailure.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

using namespace MonthFileTools;

namespace {

const QDate Day(2002, 11, 20);

// Makes November 2002 a month file of many pages, then damages it (or its place) as named.
// False when the damage could not be made.
bool prepare(const DiaryFixture &diary, const QString &damage)
{
    const QString dbfile = diary.monthFile(2002, 11);
    if (damage == "data folder a file") {
        diary.programFolder.write(QStringLiteral("nikki"), "not a folder");
        return true;
    }
    if (!QDir().mkpath(diary.dataFolder()))
        return false;
    QList<Row> rows;
    for (int day = 1; day <= 20; ++day)
        rows.append({ QStringLiteral("2002/11/%1").arg(day, 2, 10, QLatin1Char('0')),
            QStringLiteral("十一月の日記。").repeated(200) });
    writeMonthFile(dbfile, rows, 200211);
    QByteArray bytes = TestFiles::read(dbfile);
    if (bytes.size() < 5 * 4096)
        return false;
    if (damage == "garbage header") {
        bytes.replace(0, 100, QByteArray(100, '\x5A'));
    } else if (damage == "not a database") {
        bytes = notADatabase();
    } else if (damage == "truncated") {
        bytes.truncate(bytes.size() / 2);
    } else if (damage == "a page spoiled") {
        // The second page: the table's own, below the schema.
        bytes.replace(4096, 4096, QByteArray(4096, '\xAB'));
    } else if (damage == "place a folder") {
        return QFile::remove(dbfile) && QDir().mkpath(dbfile);
    } else if (damage == "a link to nothing") {
        return QFile::remove(dbfile)
            && TestFiles::symlink(diary.filePath(QStringLiteral("gone.mdb")), dbfile);
    } else if (damage == "no table") {
        Connection(dbfile).exec("DROP TABLE nikki; CREATE TABLE notes (ymd TEXT, bunsho TEXT)");
        return true;
    } else if (damage != "locked") {
        return false;
    }
    QFile::remove(dbfile);
    TestFiles::write(dbfile, bytes);
    return true;
}

} // namespace

// A failure on a month file tells whether the file itself is damaged, from real files: damage
// of every sort is Damaged on a load and on a save, and failures that leave the file sound are
// not.
class tst_SqliteFailure : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindOfRealFailures_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("save"); // else a load
        QTest::addColumn<bool>("damaged");
        for (const bool save : { false, true }) {
            const char *what = save ? "save" : "load";
            for (const char *damage :
                { "garbage header", "not a database", "truncated", "a page spoiled" })
                QTest::addRow("%s, %s", damage, what) << damage << save << true;
            QTest::addRow("no table, %s", what) << "no table" << save << false;
            QTest::addRow("place a folder, %s", what) << "place a folder" << save << false;
            QTest::addRow("locked, %s", what) << "locked" << save << false;
        }
        QTest::newRow("a link to nothing, save") << "a link to nothing" << true << false;
        QTest::newRow("data folder a file, save") << "data folder a file" << true << false;
    }
    void kindOfRealFailures()
    {
        QFETCH(QString, damage);
        QFETCH(bool, save);
        QFETCH(bool, damaged);
        if (const QString why = TestFiles::noLinksHere(); damage.contains("link") && !why.isEmpty())
            QSKIP(qPrintable(why));
        DiaryFixture diary;
        QVERIFY(prepare(diary, damage));
        std::optional<Connection> holder;
        if (damage == "locked") {
            holder.emplace(diary.monthFile(2002, 11));
            holder->exec("BEGIN EXCLUSIVE");
        }

        std::optional<LarkError> failure;
        if (save) {
            try {
                diary.write(Day, QStringLiteral("新しい文"));
            } catch (const LarkError &error) {
                failure = error;
            }
        } else {
            failure = diary.entries.load(Day).failure;
        }
        QVERIFY2(failure, "nothing failed");
        QCOMPARE(sqliteFailureKindOf(*failure) == SqliteFailureKind::Damaged, damaged);
    }

    // The kind survives a failure passed on under number 0 with the engine's words, as a
    // handler of any exception makes it, and a restore's own check names its file damaged.
    void kindOfPassedOnFailures_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("garbage header") << "garbage header" << true;
        QTest::newRow("a page spoiled") << "a page spoiled" << true;
        QTest::newRow("place a folder") << "place a folder" << false;
    }
    void kindOfPassedOnFailures()
    {
        QFETCH(QString, damage);
        QFETCH(bool, damaged);
        DiaryFixture diary;
        QVERIFY(prepare(diary, damage));
        const std::optional<LarkError> failure = diary.entries.load(Day).failure;
        QVERIFY(failure);
        const LarkError passedOn(0, QString::fromUtf8(failure->what()));
        QCOMPARE(sqliteFailureKindOf(passedOn) == SqliteFailureKind::Damaged, damaged);

        QCOMPARE(sqliteFailureKindOf(damagedFileFailure(QStringLiteral("x"))),
            SqliteFailureKind::Damaged);
    }
};

QTEST_GUILESS_MAIN(tst_SqliteFailure)
#include "tst_sqlitefailure.moc"

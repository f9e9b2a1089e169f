/*
 * Puts Jet month files and leftovers into a diary folder, runs the conversion or its check over
 * them, and compares the files then on disk and the texts the diary loads. The conversion tests
 * hand the list from pending() to convertAll(), then look at what is left in nikki and at single
 * days. The record tests follow the months found not to be Jet: pending() takes the old record and
 * fills a new one, and JetCheckRecord keeps it as text between two looks. File stamps decide what
 * is opened again, so those tests set modification times by hand.
 */
#include "JetFixture.h"
#include "jet/JetCheckRecord.h"
#include "jet/JetConversion.h"
#include "platform/DiskOps.h"
#include "platform/FileIdentity.h"
#include "storage/JetFile.h"
#include "storage/MonthDatabase.h"
#include "support/DiaryFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using Version = JetFixture::Version;
using Kind = JetFailure::Kind;

// Relative to the program folder, as the fixture's write and read take it; a full path is made
// from it with filePath. 200304 gives nikki/200304.mdb.
QString monthName(int yyyymm)
{
    return QStringLiteral("nikki/%1.mdb").arg(yyyymm);
}

// Text d - 1 belongs to day d: for 200304 the text at index 4 begins 2003年4月5日. The date in each
// text makes a day stored under a wrong key or month show up in a comparison. The half-width ﾈｺ is
// one byte a character in code page 932, among characters of two bytes.
QList<QString> textsOf(int yyyymm, int days)
{
    QList<QString> texts;
    for (int d = 1; d <= days; ++d)
        texts.append(QStringLiteral("%1年%2月%3日。晴れ、ﾈｺと散歩。")
                         .arg(yyyymm / 100)
                         .arg(yyyymm % 100)
                         .arg(d));
    return texts;
}

// Tests compare a kept original with a second call of this, so equal arguments have to give equal
// bytes. The days run from 1 without gaps, and a test may rely on the day after the last having no
// row.
QByteArray jetMonth(Version version, int yyyymm, int days = 5)
{
    return JetFixture::monthFile(
        version, JetFixture::rowsOf(version, yyyymm / 100, yyyymm % 100, textsOf(yyyymm, days)));
}

// Gives a file the modification time it would have had an hour ago, so that its stamp counts
// as settled.
void age(const QString &path)
{
    // A file's time can be set only while it is open, and ReadWrite opens it without emptying it.
    // A QVERIFY that fails here marks the test as failed but returns just to the caller, which
    // goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(
        QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

// A month without a stamp comes back as a default one, so the caller's comparison fails on values
// instead of reading an empty optional.
MonthFileStamp stampOf(const MonthFiles &files, int yyyymm)
{
    return MonthFileStamp::of(files.dataFolder(), yyyymm).value_or(MonthFileStamp {});
}

// How a month file known from an earlier look has changed since.
enum class Change { None, RewrittenInPlace, Replaced, TimesPutBack, Grown };

// Hidden files are listed too, so a leftover under a hidden name would also break a comparison.
// Sorting by name lets the result be compared with a literal list, where 200211.mdb stands before
// 200211.mdb.jet.
QStringList filesIn(const DiaryFixture &diary, const QString &sub)
{
    return QDir(diary.filePath(sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Converting the Windows edition's Jet month files into ours: what becomes of each file, the
// original kept, a file that cannot be read left as it was, and work stopped half-way.
class tst_jetconversion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A slot ending in _data fills the table for the test of the same name, which then runs once
    // for each row and takes its values with QFETCH.
    void convertsEveryMonth_data();
    void convertsEveryMonth();
    void unreadableFileLeftAsItWas_data();
    void unreadableFileLeftAsItWas();
    void stoppedConversionResumes();
    void keptNameAvoidsAnotherFile();
    void workFileFillsMissingMonth_data();
    void workFileFillsMissingMonth();
    void unreadableJetWorkFileIsNeverDeleted();
    void failureMessageNamesEveryFile();
    void knownMonthIsNotOpenedChangedOneIs_data();
    void knownMonthIsNotOpenedChangedOneIs();
    void lookedAtMonthsAreRecordedOnceSettled();
    void checkRecordReadsBackOnlyWhole_data();
    void checkRecordReadsBackOnlyWhole();

private:
    // The real helper program, its path compiled in. The conversions here read their Jet files
    // through it, so these tests cover the child process as well.
    JetReader reader_ { QStringLiteral(LARKPAGE_JETREAD) };
};

void tst_jetconversion::convertsEveryMonth_data()
{
    QTest::addColumn<Version>("version");
    QTest::newRow("jet3") << Version::Jet3;
    QTest::newRow("jet4") << Version::Jet4;
}

void tst_jetconversion::convertsEveryMonth()
{
    QFETCH(Version, version);
    DiaryFixture diary;
    const QList<int> jetMonths { 200211, 200212, 200301 };
    for (int m : jetMonths)
        diary.programFolder.write(monthName(m), jetMonth(version, m));
    // A month already ours stays as it is.
    MonthDatabase::create(diary.filePath(monthName(200210)), 200210);
    MonthDatabase::open(diary.filePath(monthName(200210)))
        .add(QStringLiteral("2002/10/01"), QStringLiteral("ours"));
    // Taken after the entry is added. Any later write to this month then shows as a difference in
    // bytes, even one that leaves its text alone.
    const QByteArray ours = diary.programFolder.read(monthName(200210));

    const JetConversion conversion(diary.monthFiles, reader_);
    const QStringList pending = conversion.pending();
    // Three of the four months: 200210 is not a Jet file and must not be offered for conversion.
    QCOMPARE(pending.size(), 3);
    QList<int> steps;
    // The callback is told how many files are done and how many there are. A QCOMPARE that fails
    // inside the lambda leaves only the lambda, so the steps are also collected and compared as a
    // whole afterwards: the first call says 1, not 0, and the last says 3.
    const QList<JetConversion::Failed> failed
        = conversion.convertAll(pending, [&steps](int done, int total) {
              QCOMPARE(total, 3);
              steps.append(done);
          });
    // The message is chosen this way because first() must not be called on an empty list.
    QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().failure.reason));
    QCOMPARE(steps, (QList<int> { 1, 2, 3 }));

    for (int m : jetMonths) {
        // The month's own name now leads to a file without a Jet header, while the Jet file's
        // exact bytes are found under the .jet name.
        QCOMPARE(JetFile::versionOf(diary.filePath(monthName(m))), JetVersion::None);
        QCOMPARE(
            diary.programFolder.read(monthName(m) + QStringLiteral(".jet")), jetMonth(version, m));
        const QList<QString> texts = textsOf(m, 5);
        for (int d = 1; d <= 5; ++d) {
            const EntryStore::Loaded loaded = diary.entries.load(QDate(m / 100, m % 100, d));
            QVERIFY(!loaded.failure);
            QCOMPARE(loaded.text, texts[d - 1]);
        }
        // Day 6 was not in the Jet file. A month that can be read but lacks the day gives an empty
        // text and no failure, which tells it apart from a month that cannot be read.
        QVERIFY(!diary.entries.load(QDate(m / 100, m % 100, 6)).failure);
        QCOMPARE(diary.entries.load(QDate(m / 100, m % 100, 6)).text, QString());
    }
    QCOMPARE(diary.programFolder.read(monthName(200210)), ours);
    // The kept originals are no months: the listing, backups and search see the four months.
    QCOMPARE(diary.monthFiles.months(), (QList<int> { 200210, 200211, 200212, 200301 }));
    QVERIFY(conversion.pending().isEmpty());
    // The full listing also shows what must not be there: no .converting file left behind, and no
    // .jet beside 200210, which was not converted.
    QCOMPARE(filesIn(diary, QStringLiteral("nikki")),
        (QStringList { "200210.mdb", "200211.mdb", "200211.mdb.jet", "200212.mdb", "200212.mdb.jet",
            "200301.mdb", "200301.mdb.jet" }));
}

void tst_jetconversion::unreadableFileLeftAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<JetFailure::Kind>("kind");
    const QByteArray good = jetMonth(Version::Jet3, 200305);
    // The first page stays, so the file still counts as Jet and is pending; the four pages after
    // it are filled with one byte value, and the reader fails on them.
    QByteArray garbage = good.left(2048) + QByteArray(8192, '\x33');
    QTest::newRow("catalog unreadable") << garbage << Kind::Unreadable;
    // Pages 0 to 4 remain, 10240 bytes. They hold the table's definition but not the data page
    // that follows later, so the table is found and its rows are not.
    QTest::newRow("cut short") << good.left(2048 * 5) << Kind::Damaged;
    QList<JetFixture::Row> twice = JetFixture::rowsOf(Version::Jet3, 2003, 5, { "a", "b" });
    // Both rows now carry the first day's key. Two texts for one day leave no way to choose, so
    // the whole month is refused instead of one text being dropped.
    twice[1].ymd = twice[0].ymd;
    QTest::newRow("a day twice") << JetFixture::monthFile(Version::Jet3, twice) << Kind::BadRows;
    QList<JetFixture::Row> keyless = JetFixture::rowsOf(Version::Jet3, 2003, 5, { "a" });
    // The key becomes NULL while the text stays: there is a text but no day to store it under, and
    // the month is refused for it.
    keyless[0].ymd.reset();
    QTest::newRow("a day without key")
        << JetFixture::monthFile(Version::Jet3, keyless) << Kind::BadRows;
    // Found by fuzzing: a usage map that crashes the library; only its child process ends.
    QFile crashing(QDir(QStringLiteral(LARKPAGE_TESTS_JET_DATA))
                       .filePath(QStringLiteral("library-crash-usage-map.mdb")));
    QVERIFY(crashing.open(QIODevice::ReadOnly));
    QTest::newRow("crashes the library") << crashing.readAll() << Kind::Crashed;
}

void tst_jetconversion::unreadableFileLeftAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(JetFailure::Kind, kind);
    DiaryFixture diary;
    diary.programFolder.write(monthName(200304), jetMonth(Version::Jet3, 200304));
    // The good month before it shows that one failure does not stop the run: 200304 has to be
    // converted although 200305 fails.
    diary.programFolder.write(monthName(200305), bytes);
    // Left by a conversion that was stopped: it goes, whatever becomes of the month.
    diary.programFolder.write(monthName(200305) + QStringLiteral(".converting"), "half a copy");

    const JetConversion conversion(diary.monthFiles, reader_);
    const QList<JetConversion::Failed> failed = conversion.convertAll(conversion.pending());
    QCOMPARE(failed.size(), 1);
    // The failure names the file relative to the program folder and with the platform's
    // separators, as it is shown to the user.
    QCOMPARE(failed.first().file, QDir::toNativeSeparators(QStringLiteral("nikki/200305.mdb")));
    if (kind == Kind::Crashed) {
        // mdbtools 1.0.1 (Debian 13) refuses as damaged what 1.0.0 (Debian 12) crashes on.
        QVERIFY2(failed.first().failure.kind == Kind::Crashed
                || failed.first().failure.kind == Kind::Damaged,
            qPrintable(failed.first().failure.reason));
    } else {
        QCOMPARE(failed.first().failure.kind, kind);
    }
    // Exactly as it was, nothing beside it; the other month converted; the month unreadable.
    QCOMPARE(diary.programFolder.read(monthName(200305)), bytes);
    // The failed month has no .jet beside it: an original gets its second name only where the
    // month is really converted. The .converting leftover is gone as well.
    QCOMPARE(filesIn(diary, QStringLiteral("nikki")),
        (QStringList { "200304.mdb", "200304.mdb.jet", "200305.mdb" }));
    // The day must fail to load, not come back empty. An empty text would look like a day without
    // an entry and invite writing over the month.
    QVERIFY(diary.entries.load(QDate(2003, 5, 1)).failure);
    QCOMPARE(diary.entries.load(QDate(2003, 4, 2)).text, textsOf(200304, 5)[1]);
}

void tst_jetconversion::stoppedConversionResumes()
{
    // Stopped after the original got its second name and the copy was being built: the month
    // file is still the Jet file, and the next start does the month again.
    DiaryFixture diary;
    diary.programFolder.write(monthName(200304), jetMonth(Version::Jet4, 200304));
    // After this the Jet file can be reached under both names, and the .converting file written
    // next stands for the half-built copy.
    DiskOps::keepAs(diary.filePath(monthName(200304)), diary.filePath(monthName(200304) + ".jet"));
    diary.programFolder.write(monthName(200304) + QStringLiteral(".converting"), "half a file");

    const JetConversion conversion(diary.monthFiles, reader_);
    // Just the month file is pending. The .jet name beside it is no month, although the same Jet
    // data is behind it.
    QCOMPARE(conversion.pending(), QStringList { diary.filePath(monthName(200304)) });
    QVERIFY(conversion.convertAll(conversion.pending()).isEmpty());
    // No .jet2 appears: the .jet name already holds this original, so the second run uses it
    // instead of keeping the file again.
    QCOMPARE(
        filesIn(diary, QStringLiteral("nikki")), (QStringList { "200304.mdb", "200304.mdb.jet" }));
    QCOMPARE(diary.programFolder.read(monthName(200304) + QStringLiteral(".jet")),
        jetMonth(Version::Jet4, 200304));
    QCOMPARE(diary.entries.load(QDate(2003, 4, 5)).text, textsOf(200304, 5)[4]);
}

void tst_jetconversion::keptNameAvoidsAnotherFile()
{
    DiaryFixture diary;
    diary.programFolder.write(monthName(200304), jetMonth(Version::Jet3, 200304));
    diary.programFolder.write(monthName(200304) + QStringLiteral(".jet"), "someone else's file");
    const JetConversion conversion(diary.monthFiles, reader_);
    QVERIFY(conversion.convertAll(conversion.pending()).isEmpty());
    // The file found under .jet is not the month's original, so it keeps its bytes and the
    // original goes to the next free name, .jet2. Comparing the bytes of both shows that neither
    // was written over the other.
    QCOMPARE(diary.programFolder.read(monthName(200304) + QStringLiteral(".jet")),
        QByteArray("someone else's file"));
    QCOMPARE(diary.programFolder.read(monthName(200304) + QStringLiteral(".jet2")),
        jetMonth(Version::Jet3, 200304));
}

void tst_jetconversion::workFileFillsMissingMonth_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("monthThere");
    // In each row the work file holds month 200102 with 3 days. monthThere says whether a month
    // file with entries exists as well; a month file of zero bytes has none, so the last row
    // expects the same as a missing month.
    QTest::newRow("program folder, month missing") << QStringLiteral("ndb.mdb") << false;
    QTest::newRow("nikki, month missing") << QStringLiteral("nikki/ndb.mdb") << false;
    QTest::newRow("program folder, month there") << QStringLiteral("ndb.mdb") << true;
    QTest::newRow("nikki, month left empty") << QStringLiteral("nikki/ndb.mdb") << false;
}

void tst_jetconversion::workFileFillsMissingMonth()
{
    QFETCH(QString, work);
    QFETCH(bool, monthThere);
    DiaryFixture diary;
    const QByteArray copy = jetMonth(Version::Jet3, 200102, 3);
    diary.programFolder.write(work, copy);
    // The folder is there in each row, also where the work file lies in the program folder and no
    // month file is written.
    QDir(diary.path()).mkpath(QStringLiteral("nikki"));
    // Nine days against the work file's three, so day 9 tells later which of the two files the
    // month was made from.
    if (monthThere)
        diary.programFolder.write(monthName(200102), jetMonth(Version::Jet3, 200102, 9));
    else if (QTest::currentDataTag() == QByteArray("nikki, month left empty"))
        diary.programFolder.write(monthName(200102), QByteArray());

    const JetConversion conversion(diary.monthFiles, reader_);
    // Asked with contains, not as an equal list: where the month is there too, it is a Jet file
    // itself and also pending.
    QVERIFY(conversion.pending().contains(diary.filePath(work)));
    QVERIFY(conversion.convertAll(conversion.pending()).isEmpty());
    // The work file leaves its own name in both cases, used or not, and its bytes stay under .jet.
    // A copy that was not needed is still not thrown away.
    QVERIFY(!diary.programFolder.exists(work));
    QCOMPARE(diary.programFolder.read(work + QStringLiteral(".jet")), copy);
    // The month comes from the work file only when it had none.
    QCOMPARE(
        diary.entries.load(QDate(2001, 2, 9)).text, monthThere ? textsOf(200102, 9)[8] : QString());
    // Day 3 is in both files with the same text, so this holds whichever of them was used.
    QCOMPARE(diary.entries.load(QDate(2001, 2, 3)).text, textsOf(200102, 3)[2]);
    QVERIFY(conversion.pending().isEmpty());
}

void tst_jetconversion::unreadableJetWorkFileIsNeverDeleted()
{
    // A compaction's leftover work file is deleted when it is a copy of an intact month; a Jet
    // one that could not be converted may be a month's only copy, so it moves aside instead.
    DiaryFixture diary;
    // Three pages of a Jet 3 file, 6144 bytes: still Jet by its header, but cut too early to give
    // any row.
    const QByteArray broken = jetMonth(Version::Jet3, 200102).left(2048 * 3);
    diary.programFolder.write(QStringLiteral("nikki/ndb.mdb"), broken);
    // The check is run for another month, 200211, so the work file is met as a leftover that has
    // nothing to do with the month at hand.
    diary.monthFiles.dbcheck(diary.monthFile(2002, 11));
    QVERIFY(!diary.programFolder.exists(QStringLiteral("nikki/ndb.mdb")));
    QCOMPARE(diary.programFolder.read(QStringLiteral("nikki/ndb.mdb.jet")), broken);
    // Moving the file aside must not make a month of it: 200102 is not listed.
    QCOMPARE(diary.monthFiles.months(), QList<int> { 200211 });
}

void tst_jetconversion::failureMessageNamesEveryFile()
{
    // The message is made from the list alone, so no diary folder is needed. Each file must stand
    // with its own reason, and the text must also say that the files are as they were.
    const QString text = JetConversion::failureMessage(
        { { QStringLiteral("nikki/200305.mdb"), { Kind::Damaged, QStringLiteral("理由一") } },
            { QStringLiteral("ndb.mdb"), { Kind::Unreadable, QStringLiteral("理由二") } } });
    QVERIFY(text.contains(QStringLiteral("nikki/200305.mdb: 理由一")));
    QVERIFY(text.contains(QStringLiteral("ndb.mdb: 理由二")));
    QVERIFY(text.contains(QStringLiteral("元のまま")));
}

// main for this test, without a GUI application object. It needs only the class declared above, so
// test functions may still be defined after it.
QTEST_GUILESS_MAIN(tst_jetconversion)
void tst_jetconversion::knownMonthIsNotOpenedChangedOneIs_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("looked");
    QTest::newRow("unchanged") << Change::None << false;
    QTest::newRow("rewritten in place, same bytes") << Change::RewrittenInPlace << true;
    QTest::newRow("replaced by another file") << Change::Replaced << true;
    QTest::newRow("rewritten, its time put back") << Change::TimesPutBack << true;
    QTest::newRow("grown") << Change::Grown << true;
}

void tst_jetconversion::knownMonthIsNotOpenedChangedOneIs()
{
    QFETCH(Change, change);
    QFETCH(bool, looked);
    DiaryFixture diary;
    TestProgramFolder &folder = diary.programFolder;
    const MonthFiles &files = diary.monthFiles;
    // A Jet file recorded as no Jet file: found pending only if it is opened and looked at.
    const QByteArray jet = jetMonth(Version::Jet3, 200304);
    folder.write(monthName(200304), jet);
    age(folder.filePath(monthName(200304)));
    // Stamped after ageing, so that the stamp counts as settled and the unchanged row may rely on
    // it. Taken before, it would not match the file even in that row.
    const MonthFileStamp recorded = stampOf(files, 200304);
    const QString path = folder.filePath(monthName(200304));
    switch (change) {
    case Change::None:
        break;
    // Bytes and size stay the same, but the file is not aged again: its modification time is now,
    // against an hour ago in the record.
    case Change::RewrittenInPlace:
        folder.write(monthName(200304), jet);
        break;
    // A new file takes over the old name with the same size and bytes, and is aged like the first,
    // so size and a settled time do not give it away. The old file is removed first because
    // QFile::rename does not replace an existing one.
    case Change::Replaced:
        folder.write(monthName(200304) + QStringLiteral(".new"), jet);
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
        age(path);
        break;
    case Change::TimesPutBack:
        folder.write(monthName(200304), jet);
        age(path);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The record holds nanoseconds and QDateTime takes milliseconds, hence the division:
            // 1700000000123000000 becomes 1700000000123. Nothing is lost, as age() set the time
            // from a value in milliseconds. Size and modification time now equal the record, so
            // another part of the stamp has to show the rewriting.
            QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(recorded.modifiedNs / 1000000),
                QFileDevice::FileModificationTime));
        }
        break;
    case Change::Grown:
        // The added page of zeros leaves the header alone, so the file still counts as Jet once it
        // is looked at.
        folder.write(monthName(200304), jet + QByteArray(2048, '\0'));
        age(path);
        break;
    }
    // A month new since the record is always looked at.
    folder.write(monthName(200305), jetMonth(Version::Jet3, 200305));

    const JetConversion conversion(files, reader_);
    std::map<int, MonthFileStamp> notJet;
    const QStringList pending = conversion.pending({ { 200304, recorded } }, notJet);
    QCOMPARE(pending.contains(path), looked);
    QVERIFY(pending.contains(folder.filePath(monthName(200305))));
    // 200305 is pending in every row, so the size is 1 when the known month was passed over and 2
    // when it was opened and found to be Jet.
    QCOMPARE(pending.size(), looked ? 2 : 1);
    // The unchanged month stays recorded as it was; a Jet file never is.
    if (looked)
        QVERIFY(notJet.empty());
    else
        QCOMPARE(notJet, (std::map<int, MonthFileStamp> { { 200304, recorded } }));
}

void tst_jetconversion::lookedAtMonthsAreRecordedOnceSettled()
{
    DiaryFixture diary;
    TestProgramFolder &folder = diary.programFolder;
    const MonthFiles &files = diary.monthFiles;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("nikki")));
    for (int m : { 200210, 200211 })
        MonthDatabase::create(folder.filePath(monthName(m)), m);
    // Changed long enough ago that a later change shows in its stamp; the other just now.
    age(folder.filePath(monthName(200210)));
    // Aged like 200210, so that it is missing from the record below because it is Jet and not
    // because it was changed just now.
    folder.write(monthName(200212), jetMonth(Version::Jet3, 200212));
    age(folder.filePath(monthName(200212)));

    const JetConversion conversion(files, reader_);
    std::map<int, MonthFileStamp> notJet;
    QCOMPARE(conversion.pending({}, notJet), QStringList { folder.filePath(monthName(200212)) });
    // 200211 is not ours to record yet: a further change right after its creation might leave the
    // stamp the same, and the month would then be passed over for good.
    QCOMPARE(notJet, (std::map<int, MonthFileStamp> { { 200210, stampOf(files, 200210) } }));
    // What the record keeps is what the next look is given.
    const JetCheckRecord record(files);
    record.write(notJet);
    QCOMPARE(record.read(), notJet);
    std::map<int, MonthFileStamp> again;
    // The second look starts from the record as read from disk. It must find the same Jet file
    // again, as nothing was converted, and carry 200210 over into the new record; otherwise a
    // month would be known on one start and opened again on the next.
    QCOMPARE(conversion.pending(record.read(), again),
        QStringList { folder.filePath(monthName(200212)) });
    QCOMPARE(again, notJet);
}

void tst_jetconversion::checkRecordReadsBackOnlyWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");
    // One line for each month: the number of the month, then the four numbers of its stamp, and a
    // last line end. In the other rows a single fault costs the whole record, including the good
    // line for 200210. An empty record only means that the months are opened and looked at once
    // more, while a wrong stamp could hide a Jet file.
    QTest::newRow("whole") << QByteArray("200210 8192 1 2 3\n200211 4096 4 5 6\nend\n") << true;
    QTest::newRow("cut short") << QByteArray("200210 8192 1 2 3\n200211 4096 4 5") << false;
    QTest::newRow("no end line") << QByteArray("200210 8192 1 2 3\n200211 4096 4 5 6\n") << false;
    QTest::newRow("a field not a number")
        << QByteArray("200210 8192 1 2 3\n200211 4x96 4 5 6\nend\n") << false;
    QTest::newRow("a field missing")
        << QByteArray("200210 8192 1 2 3\n200211 4 5 6\nend\n") << false;
    QTest::newRow("a line after the end")
        << QByteArray("200210 8192 1 2 3\nend\n200211 4096 4 5 6\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_jetconversion::checkRecordReadsBackOnlyWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    DiaryFixture diary;
    TestProgramFolder &folder = diary.programFolder;
    const MonthFiles &files = diary.monthFiles;
    const JetCheckRecord record(files);
    QCOMPARE(record.path(), folder.filePath(QStringLiteral("jetchecked.txt")));
    // No file yet: reading gives an empty record, as it does for a damaged one.
    QVERIFY(record.read().empty());
    folder.write(QStringLiteral("jetchecked.txt"), bytes);
    // The numbers on a line fill the stamp in its own order: 200210 8192 1 2 3 becomes { 8192, 1,
    // 2, 3 } under the key 200210.
    const std::map<int, MonthFileStamp> expected { { 200210, { 8192, 1, 2, 3 } },
        { 200211, { 4096, 4, 5, 6 } } };
    using Months = std::map<int, MonthFileStamp>;
    QCOMPARE(record.read(), whole ? expected : Months {});
    // Written back, it reads the same.
    record.write(expected);
    QCOMPARE(record.read(), expected);
}

#include "tst_jetconversion.moc"

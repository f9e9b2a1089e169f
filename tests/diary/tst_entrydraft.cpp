// The draft file of the text being typed, and what start-up does with one left behind.
#include "diary/DraftRecovery.h"
#include "diary/DraftWriter.h"
#include "diary/EntryDraft.h"
#include "storage/VersionTexts.h"
#include "support/DiaryFixture.h"
#include "support/TestFiles.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QDate Today(2002, 11, 5);
const QDateTime Now(Today, QTime(9, 3, 7));

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

class tst_entrydraft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writtenDraftReadsBack()
    {
        TestProgramFolder folder;
        const QString path = EntryDraft::path(folder.folder());
        const EntryDraft::Draft draft { Today, QStringLiteral("書きかけの日記\r\n二行目 ☃") };
        EntryDraft::write(path, draft);
        QCOMPARE(QFile::permissions(path) & 0x0FFF,
            TestFiles::shownAs(QFileDevice::ReadOwner | QFileDevice::WriteOwner) & 0x0FFF);
        const EntryDraft::Found found = EntryDraft::read(path);
        QCOMPARE(found.state, EntryDraft::Found::State::Readable);
        QCOMPARE(found.draft, draft);
        // Written over: the newer text, and no work file left beside it.
        EntryDraft::write(path, { Today.addDays(1), QString() });
        QCOMPARE(EntryDraft::read(path).draft, (EntryDraft::Draft { Today.addDays(1), QString() }));
        QCOMPARE(entriesOf(folder.path()), QStringList { "draft.txt" });
    }

    // Anything but a whole draft is damaged, never taken for a shorter text.
    void damagedDraftsAreTold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = EntryDraft::encode({ Today, QStringLiteral("日記の下書き") });
        QTest::newRow("cut off") << whole.left(whole.size() - 3);
        QTest::newRow("longer than it says") << whole + "x";
        QTest::newRow("no header") << QByteArray("日記の下書き");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("no such day") << QByteArray("larkpage-draft 2002/02/30 1\nx");
        QTest::newRow("not UTF-8") << QByteArray("larkpage-draft 2002/11/05 2\n\x93\xfa");
    }
    void damagedDraftsAreTold()
    {
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder;
        folder.write("draft.txt", bytes);
        const EntryDraft::Found found = EntryDraft::read(EntryDraft::path(folder.folder()));
        QCOMPARE(found.state, EntryDraft::Found::State::Damaged);
        QVERIFY(!found.reason.isEmpty());
    }

    // The writer's thread: a removal takes only the draft of the day that was saved, and the
    // newest text wins.
    void writerRemovesOnlyTheSavedDaysDraft()
    {
        TestProgramFolder folder;
        const QString path = EntryDraft::path(folder.folder());
        DraftWriter writer(path);
        writer.write({ Today, QStringLiteral("一") });
        writer.write({ Today, QStringLiteral("一二") });
        writer.wait();
        QCOMPARE(EntryDraft::read(path).draft.text, QStringLiteral("一二"));
        writer.removeDay(Today.addDays(1));
        writer.wait();
        QVERIFY(QFileInfo::exists(path));
        writer.removeDay(Today);
        writer.wait();
        QVERIFY(!QFileInfo::exists(path));
        // A write queued before the save of its day is not made after it.
        writer.write({ Today, QStringLiteral("保存済み") });
        writer.removeDay(Today);
        writer.wait();
        QVERIFY(!QFileInfo::exists(path));
    }

    // Start-up: a left-behind draft against the day's stored entry.
    void leftDraftIsBroughtBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("message"); // the start of the message; "" for none
        QTest::addColumn<QStringList>("versions");
        QTest::newRow("differs from the entry")
            << "朝に保存した日記"
            << "朝に保存した日記\r\n夜に書き足した分"
            << "前回、保存される前に終わった 2002/11/05 の日記を"
            << QStringList { "朝に保存した日記" };
        QTest::newRow("a day without an entry")
            << ""
            << "初めて書いた日"
            << "前回、保存される前に終わった 2002/11/05 の日記を" << QStringList {};
        QTest::newRow("the same as the entry") << "保存済みの日記"
                                               << "保存済みの日記"
                                               << "" << QStringList {};
        QTest::newRow("an emptied day")
            << "消した文"
            << ""
            << "前回、保存される前に終わった 2002/11/05 の日記を" << QStringList { "消した文" };
    }
    void leftDraftIsBroughtBack()
    {
        QFETCH(QString, stored);
        QFETCH(QString, draft);
        QFETCH(QString, message);
        QFETCH(QStringList, versions);
        DiaryFixture diary(Now.addSecs(-3600));
        if (!stored.isEmpty())
            diary.write(Today, stored);
        const QString path = EntryDraft::path(diary.folder());
        EntryDraft::write(path, { Today, draft });
        diary.clock.pin(Now);

        const QString said = DraftRecovery::recover(path, diary.entries, Now);
        QVERIFY2(message.isEmpty() ? said.isEmpty() : said.startsWith(message), qPrintable(said));
        QCOMPARE(diary.entries.load(Today).text, draft);
        QCOMPARE(versionTexts(diary.entries.versions(Today)), versions);
        QVERIFY(!QFileInfo::exists(path));
        // Told once: the next start finds nothing.
        QCOMPARE(DraftRecovery::recover(path, diary.entries, Now), QString());
    }

    // A draft that cannot be read, or whose day cannot be read, is kept aside and named; the
    // stored entry stays as it was.
    void draftThatCannotComeBackIsKeptAside_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("damaged draft") << "damaged";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("its month file damaged") << "month";
    }
    void draftThatCannotComeBackIsKeptAside()
    {
        QFETCH(QString, trouble);
        DiaryFixture diary;
        diary.write(Today, QStringLiteral("保存済み"));
        const QString path = EntryDraft::path(diary.folder());
        QByteArray left = EntryDraft::encode({ Today, QStringLiteral("書きかけ") });
        if (trouble == "damaged") {
            left.chop(2);
            diary.programFolder.write("draft.txt", left);
        } else if (trouble == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            diary.programFolder.write("draft.txt", left);
            diary.programFolder.write("nikki/200211.mdb", "not a month file at all");
        }
        const QByteArray month = diary.programFolder.read("nikki/200211.mdb");

        const QString said = DraftRecovery::recover(path, diary.entries, Now);
        const QString aside = diary.filePath("draft-kept-20021105-090307.txt");
        QVERIFY2(said.contains(QDir::toNativeSeparators(aside)), qPrintable(said));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(aside));
        if (trouble != "folder")
            QCOMPARE(TestFiles::read(aside), left);
        QCOMPARE(diary.programFolder.read("nikki/200211.mdb"), month);
        // A second draft kept aside in the same second takes a name of its own.
        diary.programFolder.write("draft.txt", "garbage");
        QVERIFY(DraftRecovery::recover(path, diary.entries, Now)
                    .contains(diary.filePath("draft-kept-20021105-090307-2.txt")));
        QVERIFY(QFileInfo::exists(aside));
    }
};

QTEST_GUILESS_MAIN(tst_entrydraft)
#include "tst_entrydraft.moc"

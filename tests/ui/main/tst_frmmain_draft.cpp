// The main window keeps what is typed in the draft file until the day is saved, and brings a
// left-behind draft back at start-up.
#include "MainWindowFixture.h"
#include "diary/EntryDraft.h"
#include "storage/VersionTexts.h"
#include "support/TestFiles.h"
#include "ui/main/DraftKeeper.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QDate Today(2002, 11, 5);

std::optional<EntryDraft::Draft> draftOf(const MainWindowFixture &f)
{
    const EntryDraft::Found found = EntryDraft::read(EntryDraft::path(f.t.programFolder.folder()));
    if (found.state != EntryDraft::Found::State::Readable)
        return std::nullopt;
    return found.draft;
}

DraftKeeper *keeperOf(const MainWindowFixture &f)
{
    return f.window().findChild<DraftKeeper *>(QStringLiteral("draftKeeper"));
}

} // namespace

class tst_frmmain_draft : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Typing writes nothing at once; after a pause the draft holds the day and the text, and
    // the month file is not touched by it.
    void pauseInTypingWritesTheDraft()
    {
        MainWindowFixture f;
        f.storeRow(Today, QStringLiteral("朝の分"));
        QVERIFY(f.start());
        // Once the month's check after the first paint is done.
        QTest::qWait(200);
        const QByteArray month = f.t.programFolder.read("nikki/200211.mdb");
        const QString path = EntryDraft::path(f.t.programFolder.folder());
        f.type(QStringLiteral("\n夜に書き足した"));
        QVERIFY(!QFileInfo::exists(path));
        QTRY_VERIFY_WITH_TIMEOUT(draftOf(f).has_value(), 5000);
        keeperOf(f)->flush();
        QCOMPARE(draftOf(f),
            (std::optional<EntryDraft::Draft>(
                { Today, QStringLiteral("朝の分\r\n夜に書き足した") })));
        QCOMPARE(QFile::permissions(path) & 0x0FFF,
            TestFiles::shownAs(QFileDevice::ReadOwner | QFileDevice::WriteOwner) & 0x0FFF);
        QCOMPARE(f.t.programFolder.read("nikki/200211.mdb"), month);
    }

    // While typing goes on with no pause, the draft still follows within the longest wait.
    void steadyTypingIsKeptWithinTheLongestWait()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        QElapsedTimer typing;
        typing.start();
        QString typed;
        while (!draftOf(f) && typing.elapsed() < 10000) {
            f.type(QStringLiteral("a"));
            typed += u'a';
            QTest::qWait(DraftKeeper::PauseMs / 10);
        }
        QVERIFY(draftOf(f));
        QVERIFY(typed.startsWith(draftOf(f)->text));
        QVERIFY(!draftOf(f)->text.isEmpty());
    }

    // The draft goes once its day is saved, by whichever save; text typed after a save makes a
    // new one.
    void savedDayLosesItsDraft_data()
    {
        QTest::addColumn<QString>("save");
        QTest::newRow("another day") << "lbldate12";
        QTest::newRow("next month") << "lbladdmonth";
        QTest::newRow("diary page item") << "mnuhtml";
    }
    void savedDayLosesItsDraft()
    {
        QFETCH(QString, save);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("保存される文"));
        keeperOf(f)->flush();
        QVERIFY(draftOf(f));
        if (save.startsWith("mnu"))
            f.trigger(save);
        else
            f.clickControl(save);
        keeperOf(f)->flush();
        QCOMPARE(f.storedRow(Today), std::optional<QString>(QStringLiteral("保存される文")));
        QVERIFY(!QFileInfo::exists(EntryDraft::path(f.t.programFolder.folder())));
        // Nothing new was typed: nothing to keep, whatever the timers do.
        QTest::qWait(DraftKeeper::PauseMs + 200);
        QVERIFY(!draftOf(f));
        f.type(QStringLiteral("その後"));
        keeperOf(f)->flush();
        QVERIFY(draftOf(f));
        QCOMPARE(draftOf(f)->day,
            save == "mnuhtml" ? Today : Today.addDays(save == "lbldate12" ? 2 : 26));
    }

    // A draft left by a run that was killed: the next start saves it as the entry, keeps the
    // stored text as an earlier version, and says which day came back, once.
    void startUpBringsTheDraftBack()
    {
        MainWindowFixture f;
        f.storeRow(Today, QStringLiteral("保存済みの文"));
        EntryDraft::write(EntryDraft::path(f.t.programFolder.folder()),
            { Today, QStringLiteral("保存済みの文\r\n消えかけた続き") });
        QVERIFY(f.start());
        QCOMPARE(f.window().entryText(), QStringLiteral("保存済みの文\r\n消えかけた続き"));
        QCOMPARE(f.storedRow(Today),
            std::optional<QString>(QStringLiteral("保存済みの文\r\n消えかけた続き")));
        QCOMPARE(versionTexts(f.t.entries.versions(Today)), QStringList { "保存済みの文" });
        QCOMPARE(f.t.dialogs.messages,
            QStringList {
                "前回、保存される前に終わった 2002/11/05 の日記を、書きかけの下書きから戻しま"
                "した。\n前に保存されていた文章は「以前の版…」で見られます。" });
        QVERIFY(!QFileInfo::exists(EntryDraft::path(f.t.programFolder.folder())));
        QVERIFY(!f.text()->isReadOnly());
    }

    // The draft is one of the program's own files: a template is not saved over it.
    void templateIsNotSavedOverTheDraft()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        f.type(QStringLiteral("下書きになる文"));
        keeperOf(f)->flush();
        const QString path = EntryDraft::path(f.t.programFolder.folder());
        const QByteArray before = TestFiles::read(path);
        f.t.dialogs.nextFile(path);
        f.trigger(QStringLiteral("mnusavetemp"));
        QCOMPARE(f.t.dialogs.messages.size(), 1);
        QVERIFY2(
            f.t.dialogs.messages[0].startsWith(QStringLiteral("このファイルには保存できません。")),
            qPrintable(f.t.dialogs.messages[0]));
        QCOMPARE(TestFiles::read(path), before);
    }
};

QTEST_MAIN(tst_frmmain_draft)
#include "tst_frmmain_draft.moc"

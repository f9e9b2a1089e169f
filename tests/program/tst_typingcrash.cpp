// The typing kill test: the real program typing into today's entry is killed (SIGKILL) at
// random moments, or asked to end (SIGTERM, SIGHUP, SIGINT; on Windows a session's end, taskkill's
// close, the console's events); the next start-up finds what was on screen.
#include "TypedText.h"
#include "diary/EntryDraft.h"
#include "program/Main.h"
#include "storage/VersionTexts.h"
#include "support/EndRequests.h"
#include "support/TestServices.h"
#include "ui/main/frmmain.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {

const QDate Today(2002, 11, 5);
constexpr int KillRounds = 6;
// What was on screen this long before a kill must be found after it: the draft follows typing
// within DraftKeeper::MaxWaitMs, and a busy machine gets a second more.
constexpr qint64 OnScreenBeforeMs = 3000;

struct Typed {
    int count = 0; // characters the child had typed
    qint64 at = 0; // when it said so (monotonic ms)
};

// Runs the typing child on folder until a moment after its first character chosen by stop
// (which ends it), and returns what it said it had typed.
QList<Typed> runChild(const QString &folder, const std::function<void(QProcess &)> &stop,
    int typingMs, qint64 *stoppedAt = nullptr)
{
    QProcess child;
    EndRequests::prepare(child);
    child.start(QStringLiteral(TYPING_CRASH_CHILD), { folder });
    // Until its first character: on Windows the error channel's output (the toolkit's warnings)
    // wakes waitForReadyRead too.
    const QDeadlineTimer firstCharacter(60000);
    bool started = child.waitForStarted();
    while (started && child.bytesAvailable() == 0 && !firstCharacter.hasExpired())
        started = child.waitForReadyRead(int(firstCharacter.remainingTime()));
    if (!started || child.bytesAvailable() == 0) {
        qWarning("the child did not start typing: %s", child.readAllStandardError().constData());
        child.kill();
        child.waitForFinished();
        return {};
    }
    QTest::qWait(typingMs);
    if (stoppedAt)
        *stoppedAt = TypedText::monotonicMs();
    stop(child);
    if (!child.waitForFinished(30000)) {
        qWarning("the child did not end: %s", child.readAllStandardError().constData());
        child.kill();
        child.waitForFinished();
        return {};
    }
    QList<Typed> typed;
    const QByteArray output = child.readAllStandardOutput();
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields[0] == "typed")
            typed.append({ fields[1].toInt(), fields[2].toLongLong() });
    }
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0) {
        qWarning("the child ended with %#x: %s", unsigned(child.exitCode()),
            child.readAllStandardError().constData());
        return {};
    }
    if (typed.isEmpty())
        qWarning("the child said nothing of its typing: %s", output.left(300).constData());
    return typed;
}

// The start-up after a run: Main as the program runs it, on the same folder, with scripted
// dialogs. Returns today's entry as the window shows it.
QString startAgain(TestServices &t)
{
    AppServices services = t.services();
    Main start(services);
    if (!start.run() || !start.window())
        return QStringLiteral("<no window>");
    return start.window()->entryText();
}

} // namespace

class tst_typingcrash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Killed at random moments while typing: every start-up after brings back at least what
    // was on screen a few seconds before the kill, nothing that was never typed, the earlier
    // entry kept as a version, and says so once.
    void killedWhileTyping()
    {
        TestServices t;
        t.programFolder.write("poruka.exe", "");
        QRandomGenerator random(20021105);
        QString before;
        int broughtBack = 0;
        int checkedBefore = 0; // rounds with text on screen long enough before the kill
        for (int round = 0; round < KillRounds; ++round) {
            qint64 killedAt = 0;
            const QList<Typed> typed = runChild(
                t.programFolder.path(), [](QProcess &child) { child.kill(); },
                int(random.bounded(1000, 6000)), &killedAt);
            QVERIFY2(!typed.isEmpty(), "the child typed nothing");
            int sure = 0;
            for (const Typed &step : typed) {
                if (step.at <= killedAt - OnScreenBeforeMs)
                    sure = step.count;
            }
            const QString last = TypedText::stored(typed.last().count);
            checkedBefore += sure > 0 ? 1 : 0;

            t.dialogs.messages.clear();
            const QString shown = startAgain(t);
            const QString stored = t.entries.load(Today).text;
            QCOMPARE(shown, stored);
            QVERIFY2(stored.startsWith(before), qPrintable(stored.left(200)));
            const QString added = stored.mid(before.size());
            QVERIFY2(last.startsWith(added), qPrintable(added.left(200)));
            QVERIFY2(added.size() >= TypedText::stored(sure).size(),
                qPrintable(QStringLiteral("%1 of %2 characters on screen %3 ms before the kill")
                               .arg(added.size())
                               .arg(TypedText::stored(sure).size())
                               .arg(OnScreenBeforeMs)));
            if (!added.isEmpty()) {
                ++broughtBack;
                QCOMPARE(t.dialogs.messages.size(), 1);
                QVERIFY2(t.dialogs.messages[0].contains(QStringLiteral("2002/11/05 の日記を")),
                    qPrintable(t.dialogs.messages[0]));
                if (!before.isEmpty())
                    QCOMPARE(versionTexts(t.entries.versions(Today)).value(0), before);
            } else {
                QVERIFY(t.dialogs.messages.isEmpty());
            }
            QVERIFY(!QFileInfo::exists(EntryDraft::path(t.programFolder.folder())));
            before = stored;
        }
        QVERIFY2(broughtBack > 0, "no round brought a draft back");
        QVERIFY2(checkedBefore > 0, "no round typed long enough before its kill");
    }

    // Asked to end, the program saves the entry as closing its window does and ends normally;
    // no draft is left and the next start has nothing to bring back.
    void askedToEndWhileTyping_data()
    {
        QTest::addColumn<QString>("name");
        for (const EndRequests::Way &way : EndRequests::ways())
            QTest::newRow(qPrintable(way.name)) << way.name;
    }
    void askedToEndWhileTyping()
    {
        QFETCH(QString, name);
        const EndRequests::Way way = EndRequests::named(name);
        if (const QString why = EndRequests::unavailable(way); !why.isEmpty())
            QSKIP(qPrintable(why));
        TestServices t;
        t.programFolder.write("poruka.exe", "");
        const QList<Typed> typed = runChild(
            t.programFolder.path(),
            [&way](QProcess &child) { QVERIFY(EndRequests::toChild(child, way)); }, 800);
        QVERIFY2(!typed.isEmpty(), "the child typed nothing or did not end normally");
        QCOMPARE(t.entries.load(Today).text, TypedText::stored(typed.last().count));
        QVERIFY(!QFileInfo::exists(EntryDraft::path(t.programFolder.folder())));
        QCOMPARE(startAgain(t), TypedText::stored(typed.last().count));
        QVERIFY(t.dialogs.messages.isEmpty());
    }

    // Asked to end when the entry cannot be saved (its month file spoilt meanwhile), the
    // program writes the text to a recovery file as any failed save does; the month file is
    // left as it is.
    void failedSaveAtTheEndGoesToARecoveryFile()
    {
        TestServices t;
        t.programFolder.write("poruka.exe", "");
        const QByteArray spoilt("not a month file any more\r\n");
        QString recovery;
        const QList<Typed> typed = runChild(
            t.programFolder.path(),
            [&](QProcess &child) {
                t.programFolder.write("nikki/200211.mdb", spoilt);
                QVERIFY(EndRequests::toChild(child, EndRequests::logout()));
                // The failure's message then waits for the user; the file is written before.
                QTRY_VERIFY_WITH_TIMEOUT(
                    !(recovery = QDir(t.programFolder.path())
                                     .entryList({ "recovery-*.txt" }, QDir::Files)
                                     .value(0))
                         .isEmpty(),
                    20000);
                child.kill();
            },
            800);
        QVERIFY2(!typed.isEmpty(), "the child typed nothing");
        QVERIFY(!recovery.isEmpty());
        const QString rescued = QString::fromUtf8(t.programFolder.read(recovery));
        QVERIFY(!rescued.isEmpty());
        QVERIFY2(TypedText::stored(typed.last().count).startsWith(rescued), qPrintable(rescued));
        QCOMPARE(t.programFolder.read("nikki/200211.mdb"), spoilt);
    }
};

QTEST_MAIN(tst_typingcrash)
#include "tst_typingcrash.moc"

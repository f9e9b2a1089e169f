// A second start on a program folder while a copy runs there: the running copy's window comes
// forward and the second ends without a word; a copy that does not answer is named as running.

#include "platform/InstanceChannel.h"
#include "program/Main.h"
#include "support/TestServices.h"
#include "ui/main/frmmain.h"

#include <QLocalServer>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Whether the channel is there for a second start to find: the socket file on POSIX; on
// Windows the named pipe, which is there while a server holds it open.
bool channelIsThere(const QString &socket)
{
#ifdef Q_OS_WIN
    const QString pipe = QStringLiteral("\\\\.\\pipe\\") + socket;
    // Waits for a free instance without taking it: a pipe that is not there says so at once.
    if (::WaitNamedPipeW(reinterpret_cast<const wchar_t *>(pipe.utf16()), 1))
        return true;
    return ::GetLastError() != ERROR_FILE_NOT_FOUND;
#else
    return QFileInfo::exists(socket);
#endif
}

} // namespace

class tst_secondstart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondProcessRaisesTheFirstWindow()
    {
        TestServices t;
        t.programFolder.write(QStringLiteral("poruka.exe"), "");
        AppServices services = t.services();
        Main first(services);
        QVERIFY(first.run());
        frmmain *window = first.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());

        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(QStringLiteral(LARKPAGE_SECOND_START), { t.programFolder.path() });
        QVERIFY(second.waitForStarted());
        // This copy answers from its event loop while the second waits.
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        QTRY_VERIFY(!window->isMinimized());
        QTRY_VERIFY(window->isActiveWindow());
        QTRY_VERIFY(window->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"))->hasFocus());
        QVERIFY(t.dialogs.messages.isEmpty());
    }

    void copyThatDoesNotAnswerIsNamed()
    {
        TestServices t;
        t.programFolder.write(QStringLiteral("poruka.exe"), "");
        // A running copy that takes the connection and never answers.
        QLockFile lock(t.programFolder.filePath(Main::lockFileName()));
        QVERIFY(lock.tryLock(0));
        QLocalServer silent;
        QVERIFY(silent.listen(InstanceChannel::socketFor(t.programFolder.path())));

        AppServices services = t.services();
        Main second(services);
        QVERIFY(!second.run());
        QVERIFY(!second.window());
        QCOMPARE(t.dialogs.messages, QStringList { Main::alreadyRunningMessage() });
    }

    void runningCopyListensOnlyWhileItRuns()
    {
        TestServices t;
        t.programFolder.write(QStringLiteral("poruka.exe"), "");
        const QString socket = InstanceChannel::socketFor(t.programFolder.path());
        AppServices services = t.services();
        {
            Main first(services);
            QVERIFY(first.run());
            QVERIFY(channelIsThere(socket));
        }
        // Gone with the copy, so a later start finds nothing in its way.
        QVERIFY(!channelIsThere(socket));
    }
};

QTEST_MAIN(tst_secondstart)
#include "tst_secondstart.moc"

// The program half of the typing kill test: the real program on the given program folder, its
// clock pinned, typing into today's entry one character every few milliseconds, with a pause
// now and then, until it is killed or asked to end. Prints "typed <count> <monotonic ms>" after
// each character is in the box.
#include "TypedText.h"
#include "program/Program.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int StepMs = 20;
constexpr int PauseEvery = 60;
constexpr int PauseMs = 1500;

void typeOne(QPlainTextEdit *box, QChar c)
{
    if (c == u'\n') {
        QTest::keyClick(box, Qt::Key_Return);
    } else if (c.unicode() < 0x80) {
        QTest::keyClick(box, c.toLatin1());
    } else {
        // Japanese arrives as the input method's committed text.
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(box, &event);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    ProgramHooks hooks;
    hooks.programFolder = QString::fromLocal8Bit(argv[1]);
    hooks.pinnedNow = QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7));
    hooks.started = [](AppServices &, QWidget *window) {
        auto *box = window->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        auto *timer = new QTimer(window);
        auto count = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, window, [window, box, timer, count] {
            // A closed window takes no more typing.
            if (!window->isVisible())
                return;
            typeOne(box, TypedText::shown(*count + 1).back());
            ++*count;
            std::printf(
                "typed %d %lld\n", *count, static_cast<long long>(TypedText::monotonicMs()));
            std::fflush(stdout);
            timer->start(*count % PauseEvery == 0 ? PauseMs : StepMs);
        });
        timer->start(StepMs);
    };
    return runProgram(argc, argv, hooks);
}

#include "platform/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#ifdef Q_OS_WIN
// Windows: a job object with JOB_OBJECT_LIMIT_PROCESS_MEMORY takes the place of setrlimit here;
// the time limit and the output cap below work as they are.
#error "ChildProcess has no Windows implementation of the memory limit yet"
#else
#include <sys/resource.h>
#endif

namespace {

void applyLimits(qint64 memoryBytes, int timeMs)
{
    // Runs in the child between fork and exec: only async-signal-safe calls.
#ifndef LARKPAGE_SANITIZED_BUILD
    const rlimit memory { static_cast<rlim_t>(memoryBytes), static_cast<rlim_t>(memoryBytes) };
    setrlimit(RLIMIT_AS, &memory);
#else
    static_cast<void>(memoryBytes);
#endif
    const rlim_t seconds = static_cast<rlim_t>(timeMs / 1000 + 1);
    const rlimit cpu { seconds, seconds + 1 };
    setrlimit(RLIMIT_CPU, &cpu);
    // A crash of the child leaves no core file of the user's diary behind.
    const rlimit core { 0, 0 };
    setrlimit(RLIMIT_CORE, &core);
}

} // namespace

ChildProcess::Result ChildProcess::run(
    const QString &program, const QStringList &arguments, const Limits &limits)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    const qint64 memory = limits.memoryBytes;
    const int timeMs = limits.timeMs;
    process.setChildProcessModifier([memory, timeMs] { applyLimits(memory, timeMs); });
#ifdef LARKPAGE_SANITIZED_BUILD
    // In its place the sanitizer's own watch on the child's resident memory.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS"))
            + QStringLiteral(":hard_rss_limit_mb=%1").arg(memory / (1024 * 1024)));
    process.setProcessEnvironment(environment);
#endif
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(limits.timeMs)) {
        result.end = End::NotStarted;
        result.reason = process.errorString();
        return result;
    }

    const QDeadlineTimer deadline(limits.timeMs);
    bool tooMuch = false;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(-1);
            result.end = End::TimedOut;
            return result;
        }
        process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 200)));
        result.output += process.readAllStandardOutput();
        const QByteArray errors = process.readAllStandardError();
        if (result.errors.size() < limits.errorBytes)
            result.errors += errors.left(limits.errorBytes - result.errors.size());
        if (result.output.size() > limits.outputBytes) {
            tooMuch = true;
            process.kill();
            process.waitForFinished(-1);
            break;
        }
    }
    result.output += process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError();
    if (result.errors.size() < limits.errorBytes)
        result.errors += errors.left(limits.errorBytes - result.errors.size());
    if (tooMuch || result.output.size() > limits.outputBytes) {
        result.end = End::TooMuchOutput;
        result.output.clear();
        return result;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        result.end = End::Crashed;
        return result;
    }
    result.end = End::Exited;
    result.exitCode = process.exitCode();
    return result;
}

QString ChildProcess::besideProgram(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

#include "platform/ChildProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace {

#ifdef Q_OS_WIN

// Windows: a job object holds the child, with the limits setrlimit sets on POSIX: its memory,
// its processor time, and no error dialog when it crashes (the crash just ends it). Closing the
// job ends a child still in it.
class LimitJob {
public:
    LimitJob(qint64 memoryBytes, int timeMs)
        : job_(::CreateJobObjectW(nullptr, nullptr))
    {
        if (!job_)
            return;
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION info {};
        info.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY
            | JOB_OBJECT_LIMIT_PROCESS_TIME | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION
            | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        // Processor time in 100-nanosecond units.
        info.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart
            = (LONGLONG(timeMs) / 1000 + 1) * 10000000;
        info.ProcessMemoryLimit = SIZE_T(memoryBytes);
        if (!::SetInformationJobObject(
                job_, JobObjectExtendedLimitInformation, &info, sizeof info)) {
            ::CloseHandle(job_);
            job_ = nullptr;
        }
    }
    ~LimitJob()
    {
        if (process_)
            ::CloseHandle(process_);
        if (job_)
            ::CloseHandle(job_);
    }
    LimitJob(const LimitJob &) = delete;
    LimitJob &operator=(const LimitJob &) = delete;

    // The child is started suspended; it runs only once it is in the job, so none of its code
    // runs without the limits.
    static void startSuspended(QProcess &process, PROCESS_INFORMATION **started)
    {
        process.setCreateProcessArgumentsModifier(
            [started](QProcess::CreateProcessArguments *arguments) {
                arguments->flags |= CREATE_SUSPENDED;
                *started = arguments->processInformation;
            });
    }
    bool adopt(const PROCESS_INFORMATION *started)
    {
        if (!job_ || !started || !::AssignProcessToJobObject(job_, started->hProcess))
            return false;
        // A handle of our own for watching it: QProcess's goes when the child ends.
        if (!::DuplicateHandle(::GetCurrentProcess(), started->hProcess, ::GetCurrentProcess(),
                &process_, 0, FALSE, DUPLICATE_SAME_ACCESS))
            process_ = nullptr;
        return ::ResumeThread(started->hThread) != DWORD(-1);
    }

    // Whether the child has committed more memory than the job allows. The job's own cap ends
    // it first where the system keeps job limits; where it does not (Wine keeps none), this
    // watch is what stops a child allocating without end.
    bool overMemory(qint64 memoryBytes) const
    {
        // PagefileUsage is the process's commit charge, what the job's cap counts (Wine fills
        // it, and leaves PrivateUsage, the same figure on Windows, at 0).
        PROCESS_MEMORY_COUNTERS counters {};
        counters.cb = sizeof counters;
        return process_ && ::GetProcessMemoryInfo(process_, &counters, sizeof counters)
            && qint64(counters.PagefileUsage) > memoryBytes;
    }

private:
    HANDLE job_;
    HANDLE process_ = nullptr;
};

#else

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

#endif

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
#ifdef Q_OS_WIN
    LimitJob job(memory, timeMs);
    PROCESS_INFORMATION *started = nullptr;
    LimitJob::startSuspended(process, &started);
#else
    process.setChildProcessModifier([memory, timeMs] { applyLimits(memory, timeMs); });
#endif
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
#ifdef Q_OS_WIN
    if (!job.adopt(started)) {
        // Without its limits the child does not run.
        // The system's words in its own language (qt_error_string asks for them as UTF-16;
        // std::system_category gives them in the ANSI code page).
        result.reason = QStringLiteral("the limits could not be set: %1")
                            .arg(qt_error_string(int(::GetLastError())));
        process.kill();
        process.waitForFinished(-1);
        result.end = End::NotStarted;
        return result;
    }
#endif

    const QDeadlineTimer deadline(limits.timeMs);
    bool tooMuch = false;
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(-1);
            result.end = End::TimedOut;
            return result;
        }
#ifdef Q_OS_WIN
        if (job.overMemory(memory)) {
            // Ended as the memory cap ends it on POSIX: as a crash.
            process.kill();
            process.waitForFinished(-1);
            result.end = End::Crashed;
            return result;
        }
#endif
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

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a helper program to its end under limits, for work on outside input that must neither
// crash nor hang the diary: the child's memory is capped, a child that runs past its time is
// killed, and its output is taken up to a size, beyond which it is killed too.
class ChildProcess {
public:
    struct Limits {
        int timeMs = 30000; // wall-clock time to its end
        qint64 memoryBytes = 1024LL * 1024 * 1024; // its address space
        qint64 outputBytes = 256LL * 1024 * 1024; // standard output taken
        qint64 errorBytes = 64 * 1024; // standard error taken
    };

    enum class End {
        Exited, // exitCode holds its status
        NotStarted, // the program is missing or cannot run
        Crashed, // ended by a signal (the memory cap among the causes)
        TimedOut, // killed at the time limit
        TooMuchOutput, // killed at the output limit
    };

    struct Result {
        End end = End::NotStarted;
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
        QString reason; // the system's words when it did not start
    };

    static Result run(const QString &program, const QStringList &arguments, const Limits &limits);

    // A helper program installed beside the running executable.
    static QString besideProgram(const QString &name);
};

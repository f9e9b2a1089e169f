#pragma once

#include "platform/SystemActions.h"

#include <QList>
#include <QSet>
#include <QString>

// Records the system actions instead of performing them.
class RecordingSystemActions : public SystemActions {
public:
    struct OpenCall {
        QString path;
        QString workingFolder;
    };

    QList<OpenCall> opened;
    QStringList started;
    int endCalls = 0;
    // Paths startProgram() reports as started; every other path fails to start.
    QSet<QString> startable;

    void open(const QString &path, const QString &workingFolder) override
    {
        opened.append({ path, workingFolder });
    }
    bool startProgram(const QString &path) override
    {
        started.append(path);
        return startable.contains(path);
    }
    void endProgram() override { ++endCalls; }
};

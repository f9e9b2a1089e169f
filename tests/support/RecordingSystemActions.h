#pragma once

#include "platform/SystemActions.h"

#include <QHash>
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
    // Paths openReporting() reports as not opened, with the reason given.
    QHash<QString, QString> openFailures;

    void open(const QString &path, const QString &workingFolder) override
    {
        opened.append({ path, workingFolder });
    }
    void openReporting(
        const QString &path, const QString &workingFolder, const OpenFailed &failed) override
    {
        opened.append({ path, workingFolder });
        if (openFailures.contains(path))
            failed(openFailures.value(path));
    }
    bool startProgram(const QString &path) override
    {
        started.append(path);
        return startable.contains(path);
    }
    void endProgram() override { ++endCalls; }
};

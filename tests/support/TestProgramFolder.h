#pragma once

#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder for one test, removed afterwards.
class TestProgramFolder {
public:
    TestProgramFolder();

    const ProgramFolder &folder() const { return folder_; }
    QString path() const { return folder_.path(); }
    // path + separator + relative (which may name subfolders with "/").
    QString filePath(const QString &relative) const;

    // Writes bytes to a file below the folder, creating its folders.
    void write(const QString &relative, const QByteArray &bytes) const;
    // The bytes of a file below the folder; an empty array when it does not exist.
    QByteArray read(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir dir_;
    ProgramFolder folder_;
};

#pragma once

#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder for one test, removed afterwards. The code under test makes the
// program folder current; gone, it makes the folder current before it current again, as a folder
// that is some process's current one cannot be removed on Windows.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder &) = delete;
    TestProgramFolder &operator=(const TestProgramFolder &) = delete;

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
    QString previousCurrent_;
    QTemporaryDir dir_;
    ProgramFolder folder_;
};

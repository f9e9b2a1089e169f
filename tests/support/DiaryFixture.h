#pragma once

#include "platform/Clock.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "support/TestProgramFolder.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// A diary for one test: a fresh program folder, its month files ("nikki/YYYYMM.mdb"), a clock
// pinned to a moment of the test's choice and the entry store that saves by that clock. Nothing
// is made on disk until the test writes: a new fixture's program folder is empty.
class DiaryFixture {
public:
    // 2002-11-05 09:03:07 local time, unless a test pins another moment.
    static QDateTime defaultMoment();

    DiaryFixture();
    explicit DiaryFixture(const QDateTime &now);
    // A diary kept by the system's clock, for a test whose entries must be as new as the files
    // it writes meanwhile: DiaryFixture diary { DiaryFixture::SystemClock {} }.
    struct SystemClock { };
    explicit DiaryFixture(SystemClock);
    DiaryFixture(const DiaryFixture &) = delete;
    DiaryFixture &operator=(const DiaryFixture &) = delete;

    TestProgramFolder programFolder;
    Clock clock;
    MonthFiles monthFiles { programFolder.folder() };
    EntryStore entries { monthFiles, clock };

    const ProgramFolder &folder() const { return programFolder.folder(); }
    QString path() const { return programFolder.path(); }
    // A file below the program folder; relative may name subfolders with "/".
    QString filePath(const QString &relative) const { return programFolder.filePath(relative); }
    // The month files' folder "nikki".
    QString dataFolder() const { return monthFiles.dataFolder(); }
    // The month file of the day's month.
    QString monthFile(const QDate &day) const { return monthFiles.path(day.year(), day.month()); }
    QString monthFile(int year, int month) const { return monthFiles.path(year, month); }

    // Saves text as the day's entry through the store, as the program saves it (its month file
    // is made when missing, a text it replaces is kept as a version at the clock's time).
    // Throws LarkError as the store does.
    void write(const QDate &day, const QString &text) const;
    // The same with the clock pinned to at first; it stays there afterwards.
    void write(const QDate &day, const QString &text, const QDateTime &at);

    // The day's row in its month file, read with SQLite itself rather than through the store:
    // nothing when the month has no file, the file no table or the table no row for the day.
    std::optional<QString> stored(const QDate &day) const;

    // The settings file "larkpage.ini" of the program folder, written and read as bytes.
    void writeSettings(const QByteArray &bytes) const;
    QByteArray settings() const;
};

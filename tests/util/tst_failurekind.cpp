#include "storage/SqliteFailure.h"
#include "ui/ErrorBoundary.h"
#include "util/FailureKind.h"
#include "util/LarkError.h"

#include <QTest>

#include <sqlite3.h>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

Q_DECLARE_METATYPE(FailureKind)

class tst_failurekind : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void systemErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("ENOSPC") << ENOSPC << FailureKind::DiskFull;
#ifdef EDQUOT
        QTest::newRow("EDQUOT") << EDQUOT << FailureKind::DiskFull;
#endif
        QTest::newRow("EROFS") << EROFS << FailureKind::ReadOnly;
        QTest::newRow("ENOENT") << ENOENT << FailureKind::PathNotFound;
        QTest::newRow("ENOTDIR") << ENOTDIR << FailureKind::PathNotFound;
        QTest::newRow("EACCES") << EACCES << FailureKind::AccessDenied;
        QTest::newRow("EPERM") << EPERM << FailureKind::AccessDenied;
        QTest::newRow("EBUSY") << EBUSY << FailureKind::Locked;
        QTest::newRow("EIO is none of them") << EIO << FailureKind::Other;
        QTest::newRow("no error") << 0 << FailureKind::Other;
    }
    void systemErrors()
    {
        QFETCH(int, code);
        QFETCH(FailureKind, kind);
        QCOMPARE(failureKindOf(std::error_code(code, std::generic_category())), kind);
#ifndef Q_OS_WIN
        // On Windows the system's codes are its own (below), not errno values.
        QCOMPARE(failureKindOf(std::error_code(code, std::system_category())), kind);
#endif
    }

#ifdef Q_OS_WIN
    void windowsErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("disk full") << int(ERROR_DISK_FULL) << FailureKind::DiskFull;
        QTest::newRow("handle disk full") << int(ERROR_HANDLE_DISK_FULL) << FailureKind::DiskFull;
        QTest::newRow("write-protected") << int(ERROR_WRITE_PROTECT) << FailureKind::ReadOnly;
        QTest::newRow("no file") << int(ERROR_FILE_NOT_FOUND) << FailureKind::PathNotFound;
        QTest::newRow("no path") << int(ERROR_PATH_NOT_FOUND) << FailureKind::PathNotFound;
        QTest::newRow("denied") << int(ERROR_ACCESS_DENIED) << FailureKind::AccessDenied;
        QTest::newRow("open elsewhere") << int(ERROR_SHARING_VIOLATION) << FailureKind::Locked;
        QTest::newRow("locked elsewhere") << int(ERROR_LOCK_VIOLATION) << FailureKind::Locked;
        QTest::newRow("busy") << int(ERROR_BUSY) << FailureKind::Locked;
        QTest::newRow("CRC error is none of them") << int(ERROR_CRC) << FailureKind::Other;
    }
    void windowsErrors()
    {
        QFETCH(int, code);
        QFETCH(FailureKind, kind);
        QCOMPARE(failureKindOf(std::error_code(code, std::system_category())), kind);
    }
#endif

    void sqliteErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("systemErrno");
        QTest::addColumn<FailureKind>("kind");
        QTest::newRow("full") << SQLITE_FULL << 0 << FailureKind::DiskFull;
        QTest::newRow("read-only") << SQLITE_READONLY << 0 << FailureKind::ReadOnly;
        QTest::newRow("read-only, extended code")
            << SQLITE_READONLY_DBMOVED << 0 << FailureKind::ReadOnly;
        QTest::newRow("not a database") << SQLITE_NOTADB << 0 << FailureKind::NotADatabase;
        QTest::newRow("busy") << SQLITE_BUSY << 0 << FailureKind::Locked;
        QTest::newRow("locked") << SQLITE_LOCKED << 0 << FailureKind::Locked;
        QTest::newRow("permission") << SQLITE_PERM << 0 << FailureKind::AccessDenied;
        // SQLite reports the system's own error numbers: errno values, or Windows' codes.
#ifdef Q_OS_WIN
        const int noFolder = ERROR_PATH_NOT_FOUND, denied = ERROR_ACCESS_DENIED;
        const int full = ERROR_DISK_FULL, readOnlyDisk = ERROR_WRITE_PROTECT;
#else
        const int noFolder = ENOENT, denied = EACCES, full = ENOSPC, readOnlyDisk = EROFS;
#endif
        QTest::newRow("cannot open: no folder")
            << SQLITE_CANTOPEN << noFolder << FailureKind::PathNotFound;
        QTest::newRow("cannot open: denied")
            << SQLITE_CANTOPEN << denied << FailureKind::AccessDenied;
        QTest::newRow("I/O error: disk full") << SQLITE_IOERR << full << FailureKind::DiskFull;
        QTest::newRow("I/O error: read-only disk")
            << SQLITE_IOERR_WRITE << readOnlyDisk << FailureKind::ReadOnly;
        QTest::newRow("I/O error, cause unknown") << SQLITE_IOERR << 0 << FailureKind::Other;
        QTest::newRow("SQL error") << SQLITE_ERROR << 0 << FailureKind::Other;
    }
    void sqliteErrors()
    {
        QFETCH(int, code);
        QFETCH(int, systemErrno);
        QFETCH(FailureKind, kind);
        QCOMPARE(failureKindOfSqlite(code, systemErrno), kind);
    }

    void messageShowsNumberJapaneseAndTheEnginesText_data()
    {
        QTest::addColumn<FailureKind>("kind");
        QTest::addColumn<QString>("japanese");
        QTest::newRow("disk full") << FailureKind::DiskFull << "ディスクの空き容量が足りません。";
        QTest::newRow("read-only") << FailureKind::ReadOnly << "書き込みが禁止されています。";
        QTest::newRow("not a database")
            << FailureKind::NotADatabase << "データベースではないファイルです。";
        QTest::newRow("locked") << FailureKind::Locked << "ほかのプログラムが使用中です。";
        QTest::newRow("path") << FailureKind::PathNotFound << "パスが見つかりません。";
        QTest::newRow("denied") << FailureKind::AccessDenied << "アクセスが拒否されました。";
    }
    void messageShowsNumberJapaneseAndTheEnginesText()
    {
        QFETCH(FailureKind, kind);
        QFETCH(QString, japanese);
        const LarkError error(
            13, QStringLiteral("/home/u/nikki/200211.mdb\ndatabase is full"), kind);
        QCOMPARE(ErrorBoundary::messageText(error),
            QStringLiteral("実行時エラー '13':\n\n") + japanese
                + QStringLiteral("\n/home/u/nikki/200211.mdb\ndatabase is full"));
    }

    void messageOfAnUnnamedFailureIsTheEnginesText()
    {
        const LarkError error(6, QStringLiteral("オーバーフローしました。"));
        QCOMPARE(ErrorBoundary::messageText(error),
            QStringLiteral("実行時エラー '6':\n\nオーバーフローしました。"));
    }
};

QTEST_MAIN(tst_failurekind)
#include "tst_failurekind.moc"

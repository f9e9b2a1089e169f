#pragma once

#include "jet/JetContents.h"
#include "platform/ChildProcess.h"

#include <QList>
#include <QString>

// One row of a Jet month file's table nikki, decoded. Either may be NULL in the file.
struct JetMonthRow {
    std::optional<QString> ymd;
    std::optional<QString> bunsho;
};

struct JetMonth {
    JetVersion version = JetVersion::None;
    QList<JetMonthRow> rows; // in the file's order
};

// Reads Jet databases through the helper larkpage-jetread, a child process under the limits
// given: what a damaged or hostile file does happens there, and the diary gets contents or a
// failure with its reason, nothing else. Safe to call from any thread.
class JetReader {
public:
    // The helper's name beside the program.
    static QString helperName() { return QStringLiteral("larkpage-jetread"); }
    // The helper beside the running program.
    static QString installedHelper() { return ChildProcess::besideProgram(helperName()); }

    explicit JetReader(QString helper, ChildProcess::Limits limits = defaultLimits());
    static ChildProcess::Limits defaultLimits();

    // A month file (or a work file ndb.mdb): the rows of its table nikki, columns ymd and
    // bunsho. Anything the library reports while reading fails it, so no row is dropped
    // unnoticed.
    JetResult<JetMonth> readMonth(const QString &path) const;
    // Every user table of any Jet file, every column (tests, and checks against mdb-export).
    JetResult<JetContents> readAll(const QString &path) const;

private:
    JetResult<JetContents> run(const QString &mode, const QString &path, bool strict) const;

    QString helper_;
    ChildProcess::Limits limits_;
};

#include "import/MonthRowsReader.h"

#include "backup/MonthImage.h"
#include "import/ImportError.h"
#include "jet/JetReader.h"
#include "storage/MonthDatabase.h"
#include "util/LarkError.h"

#include <QFile>

namespace {

QList<MonthRowsReader::Row> readSqlite(const QString &path)
{
    try {
        MonthDatabase month = MonthDatabase::open(path, SqliteDatabase::Access::ReadOnly);
        if (!MonthImage::check(month.database().image()))
            throw ImportError(QStringLiteral("月ファイルが壊れています。"));
        QList<MonthRowsReader::Row> rows;
        SqliteStatement query
            = month.database().prepare("SELECT ymd, bunsho FROM nikki ORDER BY ymd");
        while (query.step())
            rows.append({ query.text(0).value_or(QString()), query.text(1).value_or(QString()) });
        return rows;
    } catch (const LarkError &error) {
        throw ImportError(error.description());
    }
}

// A month file of the Windows edition, read by the Jet helper in a process of its own.
QList<MonthRowsReader::Row> readJet(const QString &path, const QString &jetHelper)
{
    const JetResult<JetMonth> month = JetReader(jetHelper).readMonth(path);
    if (!month.value)
        throw ImportError(month.failure.reason);
    QList<MonthRowsReader::Row> rows;
    for (const JetMonthRow &row : std::as_const(month.value->rows))
        rows.append({ row.ymd.value_or(QString()), row.bunsho.value_or(QString()) });
    return rows;
}

} // namespace

namespace MonthRowsReader {

Kind kindOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Kind::Unknown;
    const QByteArray start = file.read(32);
    if (start.startsWith(QByteArray("SQLite format 3\0", 16)))
        return Kind::Sqlite;
    if (start.mid(4, 15) == "Standard Jet DB")
        return Kind::Jet;
    return Kind::Unknown;
}

QList<Row> read(const QString &path)
{
    return read(path, JetReader::installedHelper());
}

QList<Row> read(const QString &path, const QString &jetHelper)
{
    switch (kindOf(path)) {
    case Kind::Sqlite:
        return readSqlite(path);
    case Kind::Jet:
        return readJet(path, jetHelper);
    case Kind::Unknown:
        break;
    }
    throw ImportError(QStringLiteral("日記の月ファイルではありません。"));
}

} // namespace MonthRowsReader

/*
 * Sets up a diary, its clock pinned unless SystemClock is passed, and gives tests two separate
 * routes: write saves through entries, while stored reads the month file directly, so one can
 * check the other.
 */
#include "support/DiaryFixture.h"

#include "storage/MonthFileTools.h"

#include <QFileInfo>

#include <stdexcept>

QDateTime DiaryFixture::defaultMoment()
{
    return QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7));
}

DiaryFixture::DiaryFixture()
    : DiaryFixture(defaultMoment())
{
}

DiaryFixture::DiaryFixture(const QDateTime &now)
{
    clock.pin(now);
}

// Leaves the clock unpinned; the unnamed argument only selects this constructor.
DiaryFixture::DiaryFixture(SystemClock) { }

void DiaryFixture::write(const QDate &day, const QString &text) const
{
    entries.save(day, text);
}

void DiaryFixture::write(const QDate &day, const QString &text, const QDateTime &at)
{
    // Pinned before the save, and not put back afterwards.
    clock.pin(at);
    entries.save(day, text);
}

// For 5 November 2002 this looks in nikki/200211.mdb for the key 2002/11/05.
std::optional<QString> DiaryFixture::stored(const QDate &day) const
{
    // The file and the key as the month file's layout names them, not as the storage code does.
    const QString path
        = filePath(QStringLiteral("nikki/%1.mdb").arg(day.toString(QStringLiteral("yyyyMM"))));
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        MonthFileTools::Connection db(path, SQLITE_OPEN_READONLY);
        const auto rows = db.query("SELECT bunsho FROM nikki WHERE ymd = ?1",
            { day.toString(QStringLiteral("yyyy/MM/dd")) });
        if (rows.isEmpty())
            return std::nullopt;
        // A row holding NULL gives an empty string; nullopt is kept for a missing file or row, or
        // a failed read.
        return rows.first().value(0).value_or(QString());
    } catch (const std::runtime_error &) {
        return std::nullopt; // no table, or not a database
    }
}

void DiaryFixture::writeSettings(const QByteArray &bytes) const
{
    programFolder.write(QStringLiteral("larkpage.ini"), bytes);
}

QByteArray DiaryFixture::settings() const
{
    return programFolder.read(QStringLiteral("larkpage.ini"));
}

#include "jet/JetConversion.h"

#include "platform/DiskOps.h"
#include "platform/FileIdentity.h"
#include "storage/JetFile.h"
#include "storage/MonthDatabase.h"
#include "storage/MonthFiles.h"
#include "storage/SqliteTransaction.h"
#include "util/LarkError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <future>
#include <vector>

namespace {

using Kind = JetFailure::Kind;

// The text as our month file holds it: a byte code page 932 has no character for was carried
// through decoding as a lone surrogate, which UTF-8 cannot store; it becomes U+FFFD, and the Jet
// original keeps the byte.
std::optional<QString> storable(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text->toUtf8());
}

// The one month all keys ("2002/11/08") lie in, as the work file of that month holds them.
std::optional<int> monthOfKeys(const JetMonth &month)
{
    std::optional<int> found;
    for (const JetMonthRow &row : month.rows) {
        const QString key = row.ymd.value_or(QString());
        bool ok = false;
        const int yyyymm = (key.left(4) + key.mid(5, 2)).toInt(&ok);
        if (key.size() != 10 || key.at(4) != QLatin1Char('/') || !ok || yyyymm % 100 < 1
            || yyyymm % 100 > 12 || (found && *found != yyyymm))
            return std::nullopt;
        found = yyyymm;
    }
    return found;
}

std::optional<int> monthOfFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    bool ok = false;
    const int yyyymm = name.left(6).toInt(&ok);
    if (name.size() != 10 || !name.endsWith(QLatin1String(".mdb")) || !ok)
        return std::nullopt;
    return yyyymm;
}

void removeQuietly(const QString &path)
{
    DiskOps::removeFileQuietly(path);
    DiskOps::removeFileQuietly(path + QStringLiteral("-journal"));
}

} // namespace

JetConversion::JetConversion(const MonthFiles &files, const JetReader &reader)
    : files_(files)
    , reader_(reader)
{
}

QStringList JetConversion::pending() const
{
    QStringList paths;
    for (const int yyyymm : files_.months()) {
        const QString path = files_.path(yyyymm / 100, yyyymm % 100);
        if (JetFile::versionOf(MonthFiles::realPath(path)) != JetVersion::None)
            paths.append(path);
    }
    return paths + pendingWorkFiles();
}

QStringList JetConversion::pending(
    const std::map<int, MonthFileStamp> &known, std::map<int, MonthFileStamp> &notJet) const
{
    notJet.clear();
    // Stamps first: a file changed after its stamp was taken shows another one next time.
    const std::map<int, MonthFileStamp> stamps = MonthFileStamp::ofFolder(files_.dataFolder());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QStringList paths;
    // The listing's months are those of months(): files (links followed) with a month's name.
    for (const auto &[yyyymm, stamp] : stamps) {
        if (const auto was = known.find(yyyymm); was != known.end() && was->second == stamp) {
            notJet.insert_or_assign(yyyymm, stamp);
            continue;
        }
        const QString path = files_.path(yyyymm / 100, yyyymm % 100);
        if (JetFile::versionOf(MonthFiles::realPath(path)) != JetVersion::None)
            paths.append(path);
        else if (stamp.settledAt(now))
            notJet.insert_or_assign(yyyymm, stamp);
    }
    return paths + pendingWorkFiles();
}

QStringList JetConversion::pendingWorkFiles() const
{
    QStringList paths;
    for (const QString &work : { files_.workFile(), files_.earlierWorkFile() }) {
        if (JetFile::versionOf(work) != JetVersion::None)
            paths.append(work);
    }
    return paths;
}

QString JetConversion::keptName(const QString &jetFile)
{
    QString kept = jetFile + QStringLiteral(".jet");
    for (int n = 2; (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
         && !FileIdentity::same(kept, jetFile);
         ++n)
        kept = jetFile + QStringLiteral(".jet%1").arg(n);
    return kept;
}

QString JetConversion::shownName(const QString &path) const
{
    return QDir::toNativeSeparators(QDir(files_.programFolder().path()).relativeFilePath(path));
}

std::optional<JetFailure> JetConversion::convert(const QString &path) const
{
    if (const std::optional<int> yyyymm = monthOfFileName(path))
        return convertMonth(path, *yyyymm);
    return settleWorkFile(path);
}

std::optional<JetFailure> JetConversion::build(
    const QString &fresh, int yyyymm, const JetMonth &month) const
{
    QSet<QString> keys;
    for (const JetMonthRow &row : month.rows) {
        if (!row.ymd)
            return JetFailure { Kind::BadRows, QStringLiteral("日付（ymd）のない行があります。") };
        if (keys.contains(*row.ymd))
            return JetFailure { Kind::BadRows,
                QStringLiteral("同じ日付 %1 の行が二つあります。").arg(*row.ymd) };
        keys.insert(*row.ymd);
    }
    removeQuietly(fresh);
    try {
        // The storage's own month file, then the rows as they were read, in one transaction.
        MonthDatabase::create(fresh, yyyymm);
        {
            MonthDatabase built = MonthDatabase::open(fresh);
            SqliteTransaction transaction(built.database());
            SqliteStatement insert
                = built.database().prepare("INSERT INTO nikki (ymd, bunsho) VALUES (?1, ?2)");
            for (const JetMonthRow &row : month.rows) {
                insert.bind(1, *row.ymd);
                if (row.bunsho)
                    insert.bind(2, *row.bunsho);
                else
                    insert.bindNull(2);
                insert.run();
                insert.reset();
            }
            transaction.commit();
        }
        // Read back from the file: every row there, in order, none more, every text the same.
        QString mismatch;
        {
            MonthDatabase check = MonthDatabase::open(fresh, SqliteDatabase::Access::ReadOnly);
            SqliteStatement rows
                = check.database().prepare("SELECT ymd, bunsho FROM nikki ORDER BY rowid");
            qsizetype n = 0;
            while (mismatch.isEmpty() && rows.step()) {
                if (n >= month.rows.size() || rows.text(0) != storable(month.rows[n].ymd)
                    || rows.text(1) != storable(month.rows[n].bunsho))
                    mismatch = QStringLiteral("変換した内容が読み取った内容と一致しません。");
                ++n;
            }
            if (mismatch.isEmpty() && n != month.rows.size())
                mismatch = QStringLiteral("変換した行の数が読み取った行の数と一致しません。");
        }
        if (!mismatch.isEmpty()) {
            removeQuietly(fresh);
            return JetFailure { Kind::NotConverted, mismatch };
        }
        DiskOps::syncFile(fresh);
    } catch (const LarkError &error) {
        removeQuietly(fresh);
        return JetFailure { Kind::NotConverted,
            QStringLiteral("変換した日記を書き込めません（%1）。").arg(error.description()) };
    }
    return std::nullopt;
}

std::optional<JetFailure> JetConversion::convertMonth(const QString &path, int yyyymm) const
{
    const QString real = MonthFiles::realPath(path);
    // A copy left by a conversion that was stopped goes first, whatever becomes of this one.
    const QString fresh = real + QStringLiteral(".converting");
    removeQuietly(fresh);
    const JetResult<JetMonth> read = reader_.readMonth(real);
    if (!read.value)
        return read.failure;
    if (const std::optional<JetFailure> failed = build(fresh, yyyymm, *read.value))
        return failed;
    try {
        // The original gets its second name first: until the rename below the month file is
        // still the Jet file, after it our checked copy, and the Jet file is never without a name.
        const QString kept = keptName(real);
        if (!FileIdentity::same(kept, real))
            DiskOps::keepAs(real, kept);
        DiskOps::replaceFile(fresh, real);
    } catch (const LarkError &error) {
        removeQuietly(fresh);
        return JetFailure { Kind::NotConverted,
            QStringLiteral("変換した日記を置けません（%1）。").arg(error.description()) };
    }
    return std::nullopt;
}

std::optional<JetFailure> JetConversion::settleWorkFile(const QString &path) const
{
    // A work file the Windows edition left when it stopped while compacting: when its month
    // file is missing it holds that month's only copy, which becomes the month file; otherwise
    // it is an old copy. Either way it is kept aside, renamed, never deleted.
    const JetResult<JetMonth> read = reader_.readMonth(path);
    if (!read.value)
        return read.failure;
    const std::optional<int> yyyymm = monthOfKeys(*read.value);
    try {
        if (yyyymm && !read.value->rows.isEmpty()) {
            const QString month = MonthFiles::realPath(files_.path(*yyyymm / 100, *yyyymm % 100));
            // A month file left empty (0 bytes) holds nothing either.
            if (!QFileInfo::exists(month) || QFileInfo(month).size() == 0) {
                if (!QFileInfo::exists(files_.dataFolder()))
                    DiskOps::makeFolder(files_.dataFolder());
                const QString fresh = month + QStringLiteral(".converting");
                if (const std::optional<JetFailure> failed = build(fresh, *yyyymm, *read.value))
                    return failed;
                DiskOps::replaceFile(fresh, month);
            }
        }
        DiskOps::replaceFile(path, keptName(path));
    } catch (const LarkError &error) {
        return JetFailure { Kind::NotConverted,
            QStringLiteral("変換した日記を置けません（%1）。").arg(error.description()) };
    }
    return std::nullopt;
}

QList<JetConversion::Failed> JetConversion::convertAll(
    const QStringList &paths, const std::function<void(int done, int total)> &progress) const
{
    // Months are independent and mostly wait for the disk and the helper, so a few at a time;
    // a work file may become a month, so those come after, one by one. Progress is reported
    // here, on the calling thread, in the order of paths.
    const int parallel = qBound(1, QThread::idealThreadCount(), 4);
    std::vector<std::future<std::optional<JetFailure>>> running(size_t(paths.size()));
    QList<Failed> failed;
    qsizetype started = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        while (
            started < paths.size() && started - i < parallel && monthOfFileName(paths[started])) {
            running[size_t(started)] = std::async(
                std::launch::async, [this, path = paths[started]] { return convert(path); });
            ++started;
        }
        const std::optional<JetFailure> failure
            = running[size_t(i)].valid() ? running[size_t(i)].get() : convert(paths[i]);
        started = qMax(started, i + 1);
        if (failure)
            failed.append({ shownName(paths[i]), *failure });
        if (progress)
            progress(int(i + 1), int(paths.size()));
    }
    return failed;
}

QString JetConversion::failureMessage(const QList<Failed> &failed)
{
    QString text = QStringLiteral(
        "次の日記ファイルは以前の形式から変換できませんでした。ファイルは元のまま残してあります。");
    for (const Failed &f : failed)
        text += QStringLiteral("\n%1: %2").arg(f.file, f.failure.reason);
    return text;
}

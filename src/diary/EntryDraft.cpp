/*
 * Keeps one day's text in a draft file made of a header line and the UTF-8 text, and hands back
 * only content that passes each check in decode(). Writing goes through a work file beside the
 * draft that is synced and then put in its place. read() reports trouble as a state, while write()
 * throws it to the caller.
 */
#include "diary/EntryDraft.h"

#include "platform/DiskOps.h"
#include "platform/ProgramFolder.h"
#include "storage/DateKey.h"
#include "util/LarkError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString FileName = QStringLiteral("draft.txt");
const QString WorkSuffix = QStringLiteral(".new");
const QString AsidePrefix = QStringLiteral("draft-kept-");
const QByteArray Magic = QByteArrayLiteral("larkpage-draft ");

} // namespace

namespace EntryDraft {

QString path(const ProgramFolder &folder)
{
    return folder.filePath(FileName);
}

bool isFileName(const QString &name)
{
    return name == FileName || name == FileName + WorkSuffix
        || (name.startsWith(AsidePrefix) && name.endsWith(QStringLiteral(".txt")));
}

QByteArray encode(const Draft &draft)
{
    // The header counts UTF-8 bytes, not characters: the text "日記" gives 6. The line break that
    // ends the header is not counted.
    const QByteArray text = draft.text.toUtf8();
    return Magic + dateKey(draft.day).toLatin1() + ' ' + QByteArray::number(text.size()) + '\n'
        + text;
}

std::optional<Draft> decode(const QByteArray &bytes)
{
    // Only the first line break ends the header; later ones belong to the text.
    const qsizetype end = bytes.indexOf('\n');
    if (!bytes.startsWith(Magic) || end < 0)
        return std::nullopt;
    const QList<QByteArray> fields = bytes.mid(Magic.size(), end - Magic.size()).split(' ');
    if (fields.size() != 2)
        return std::nullopt;
    const std::optional<QDate> day = dateOfKey(QString::fromLatin1(fields[0]));
    bool counted = false;
    const qsizetype size = fields[1].toLongLong(&counted);
    const QByteArray body = bytes.mid(end + 1);
    // The count shows up a body cut short: a header saying 6 with 4 bytes after it is refused. A
    // count of 0 with no body is a valid empty text.
    if (!day || !counted || size != body.size())
        return std::nullopt;
    // Stateless makes a character cut off at the end an error, instead of holding it for a next
    // call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    if (utf8.hasError())
        return std::nullopt;
    return Draft { *day, text };
}

void write(const QString &path, const Draft &draft)
{
    const QString work = path + WorkSuffix;
    // NewOnly below refuses an existing file, so a leftover work file would make the open fail.
    DiskOps::removeFileQuietly(work);
    const QByteArray bytes = encode(draft);
    {
        // A new file, private from the start: it holds the diary's text.
        QFile file(work);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw LarkError(int(file.error()), file.errorString() + QStringLiteral(": ") + work);
        if (file.write(bytes) != bytes.size()) {
            // Taken before close(), which resets the file's error string.
            const LarkError failure(
                int(file.error()), file.errorString() + QStringLiteral(": ") + work);
            file.close();
            DiskOps::removeFileQuietly(work);
            throw failure;
        }
    }
    try {
        // Synced before the replacement, so that the draft's name does not pass to data still
        // waiting to reach the disk.
        DiskOps::syncFile(work);
        DiskOps::replaceFile(work, path);
    } catch (...) {
        DiskOps::removeFileQuietly(work);
        throw;
    }
}

Found read(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link is caught by isSymLink() and comes out as Damaged
    // when the open fails, not as no draft.
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isDir())
        return { Found::State::Damaged, {}, QStringLiteral("ファイルではなくフォルダーです。") };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { Found::State::Damaged, {}, file.errorString() };
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even after an error, so the error is checked separately.
    if (file.error() != QFileDevice::NoError)
        return { Found::State::Damaged, {}, file.errorString() };
    if (const std::optional<Draft> draft = decode(bytes))
        return { Found::State::Readable, *draft, QString() };
    return { Found::State::Damaged, {}, QStringLiteral("中身が壊れています。") };
}

void remove(const QString &path)
{
    DiskOps::removeFileQuietly(path);
}

void removeLeftover(const QString &path)
{
    if (QFileInfo(path + WorkSuffix).isFile())
        DiskOps::removeFileQuietly(path + WorkSuffix);
}

QString keepAside(const QString &path, const QDateTime &now)
{
    const QFileInfo info(path);
    const QString base = info.absoluteDir().filePath(
        AsidePrefix + now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString aside = base + QStringLiteral(".txt");
    // A second draft kept in the same second gets "-2" before ".txt", the next "-3". Dangling
    // links count as taken names too.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QStringLiteral("-%1.txt").arg(n);
    DiskOps::replaceFile(path, aside);
    return aside;
}

} // namespace EntryDraft

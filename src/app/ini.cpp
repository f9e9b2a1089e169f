#include "app/ini.h"

#include "platform/AtomicFile.h"
#include "platform/FileStatus.h"
#include "util/LineBreaks.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <mutex>
#include <optional>

namespace {

// A value reads back as at most this many bytes of code page 932, as it always has.
constexpr int ValueBytes = 254;

const QByteArray Utf8Bom = "\xEF\xBB\xBF";
const QByteArray Crlf = "\r\n";

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only blanks and tabs are trimmed: a full-width space belongs to the value.
QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// One line of the file: its bytes as read, line end included, so that lines the write does not
// touch go back byte for byte; and its text without the line end.
struct Line {
    QByteArray raw;
    QString text;

    bool hasLineEnd() const { return raw.endsWith('\r') || raw.endsWith('\n'); }
};

// The name of a section header line "[name]", or nothing for any other line.
std::optional<QStringView> sectionName(const QString &text)
{
    const QStringView line = trimmedBlanks(text);
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.lastIndexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimmedBlanks(line.sliced(1, close - 1));
}

// The key of an entry line "key=value", or nothing when the line has no "=".
std::optional<QStringView> keyName(const QString &text)
{
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return trimmedBlanks(QStringView(text).first(eq));
}

// The value as GetPrivateProfileString gives it: blanks around it trimmed, then one pair of
// double quotes around the whole of it removed.
QString entryValue(const QString &text)
{
    QStringView value = trimmedBlanks(QStringView(text).sliced(text.indexOf(u'=') + 1));
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// The text to store for value so that entryValue() gives value back: a value that reading would
// change (blanks at either end, or double quotes around it) is stored in double quotes. A value
// must stay on its line, so its line breaks become blanks; a NUL ends it, as it always has.
QString storedValue(QString value)
{
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool blankEnd = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    const bool quoted = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
    return blankEnd || quoted ? u'"' + value + u'"' : value;
}

struct IniFile {
    TextEncoding encoding;
    bool bom = false;
    QList<Line> lines;
};

// Lines end at CR LF, CR or LF. The whole file is decoded once in the encoding found for it;
// line breaks are single bytes in every encoding it can have, so its lines of text and of bytes
// pair up one to one.
IniFile parse(const QByteArray &bytes, const TextCodec &codec)
{
    IniFile file;
    const TextCodec::Decoded decoded = codec.decode(bytes);
    file.encoding = bytes.isEmpty() ? codec.systemEncoding() : decoded.encoding;
    QByteArrayView rest(bytes);
    if (rest.startsWith(Utf8Bom)) {
        file.bom = true;
        rest = rest.sliced(Utf8Bom.size());
    }
    QList<LineBreaks::Line> textLines;
    LineBreaks::forEachLine(
        QStringView(decoded.text), [&](const LineBreaks::Line &line) { textLines.append(line); });
    qsizetype n = 0;
    LineBreaks::forEachLine(rest, [&](const LineBreaks::Line &line) {
        QString text = n < textLines.size()
            ? decoded.text.sliced(textLines[n].start, textLines[n].end - textLines[n].start)
            : TextCodec::decode(
                rest.sliced(line.start, line.end - line.start).toByteArray(), file.encoding);
        file.lines.append(
            { rest.sliced(line.start, line.next - line.start).toByteArray(), std::move(text) });
        ++n;
    });
    return file;
}

// The bytes of the file, or nothing when it exists but cannot be read.
std::optional<QByteArray> readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo::exists(path) ? std::nullopt : std::optional<QByteArray>(QByteArray());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Where a section's lines are: its header, and the line after its last.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionRange findSection(const IniFile &file, const QString &section)
{
    SectionRange range;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const std::optional<QStringView> name = sectionName(file.lines[i].text);
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = file.lines.size();
    return range;
}

qsizetype findKey(const IniFile &file, const SectionRange &range, const QString &key)
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const std::optional<QStringView> name = keyName(file.lines[i].text);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

Line makeLine(const QString &text, TextEncoding encoding)
{
    // Characters the file's encoding cannot hold are lost, as they always were. The text is
    // what reading the line back gives, so later changes in the same write see the file as a
    // fresh read would.
    const QByteArray bytes = TextCodec::encodePart(text, encoding);
    return { bytes + Crlf, TextCodec::decode(bytes, encoding) };
}

void insertLine(IniFile &file, qsizetype at, const Line &line)
{
    if (at > 0 && !file.lines[at - 1].hasLineEnd())
        file.lines[at - 1].raw += Crlf;
    file.lines.insert(at, line);
}

// Stores value under key in section of the file in memory: the file and the section are made
// when missing, an existing key's value is replaced.
void setValue(IniFile &file, const QString &section, const QString &key, const QString &value)
{
    const QString stored = storedValue(value);
    const SectionRange range = findSection(file, section);
    if (range.header < 0) {
        insertLine(file, file.lines.size(), makeLine(u'[' + section + u']', file.encoding));
        insertLine(file, file.lines.size(), makeLine(key + u'=' + stored, file.encoding));
    } else if (const qsizetype at = findKey(file, range, key); at >= 0) {
        // The key keeps its spelling in the file; only what follows the "=" changes.
        const QString &old = file.lines[at].text;
        file.lines[at] = makeLine(old.first(old.indexOf(u'=') + 1) + stored, file.encoding);
    } else {
        // A new key goes after the last line of the section that is not blank.
        qsizetype after = range.end;
        while (after > range.header + 1 && trimmedBlanks(file.lines[after - 1].text).isEmpty())
            --after;
        insertLine(file, after, makeLine(key + u'=' + stored, file.encoding));
    }
}

} // namespace

// The values of a file as read, for the reads that follow until the file changes: the first
// section of each name, and in it the first entry of each key, found by their case-folded names.
struct ini::ReadCache {
    std::mutex mutex;
    bool valid = false;
    QString path;
    FileStatus state;
    TextEncoding encoding = TextEncoding::Utf8;
    QHash<QString, QHash<QString, QString>> entries; // section, key: the entry line's text

    bool matches(const QString &file, const FileStatus &now) const
    {
        return valid && path == file && state == now;
    }

    void fill(const QString &filePath, const FileStatus &now, const IniFile &file)
    {
        entries.clear();
        encoding = file.encoding;
        QHash<QString, QString> *current = nullptr; // null outside a section that counts
        for (const Line &line : file.lines) {
            if (const std::optional<QStringView> name = sectionName(line.text)) {
                const QString folded = name->toString().toCaseFolded();
                current = entries.contains(folded) ? nullptr : &entries[folded];
                continue;
            }
            if (!current)
                continue;
            if (const std::optional<QStringView> key = keyName(line.text)) {
                const QString folded = key->toString().toCaseFolded();
                if (!current->contains(folded))
                    current->insert(folded, line.text);
            }
        }
        path = filePath;
        state = now;
        valid = true;
    }
};

ini::ini(const ProgramFolder &folder, const TextCodec &codec)
    : folder_(folder)
    , codec_(codec)
    , cache_(std::make_shared<ReadCache>())
{
}

QString ini::inidir() const
{
    return folder_.pathWithSeparator();
}

QString ini::filePath() const
{
    return inidir() + QStringLiteral("larkpage.ini");
}

QString ini::iniread(const QString &section, const QString &key) const
{
    const QString path = filePath();
    const std::optional<FileStatus> state = FileStatus::of(path);
    if (!state)
        return QString();
    const std::lock_guard<std::mutex> lock(cache_->mutex);
    if (!cache_->matches(path, *state)) {
        cache_->valid = false;
        const std::optional<QByteArray> bytes = readBytes(path);
        if (!bytes)
            return QString();
        // Should the file change while it is read, the next read sees another state and reads
        // it again.
        cache_->fill(path, *state, parse(*bytes, codec_));
    }
    const auto inSection = cache_->entries.constFind(section.toCaseFolded());
    if (inSection == cache_->entries.cend())
        return QString();
    const auto entry = inSection->constFind(key.toCaseFolded());
    if (entry == inSection->cend())
        return QString();
    QString value = entryValue(*entry);
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    // The limit counts code page 932 bytes whatever the file's encoding: 127 Japanese
    // characters, as the Windows edition read them.
    return TextCodec::truncatedToCp932Bytes(value, ValueBytes);
}

int ini::iniwrite(const QString &section, const QString &key, const QString &value) const
{
    return iniwrite({ { section, key, value } });
}

int ini::iniwrite(const QList<IniEntry> &entries) const
{
    const QString path = filePath();
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return 0; // rewriting a file we cannot read would lose what it holds
    IniFile file = parse(*bytes, codec_);
    for (const IniEntry &entry : entries)
        setValue(file, entry.section, entry.key, entry.value);

    QByteArray out = file.bom ? Utf8Bom : QByteArray();
    for (const Line &line : std::as_const(file.lines))
        out += line.raw;
    {
        // The next read parses what was written.
        const std::lock_guard<std::mutex> lock(cache_->mutex);
        cache_->valid = false;
    }
    return writeFileAtomically(path, out, FileAccess::OwnerOnly).ok() ? 1 : 0;
}

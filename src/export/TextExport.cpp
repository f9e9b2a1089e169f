#include "export/TextExport.h"

#include "monthsource/DayHeading.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "util/LineBreaks.h"

#include <QDir>

QString TextExport::extension() const
{
    return options_.format == Format::Markdown ? QStringLiteral("md") : QStringLiteral("txt");
}

QString TextExport::dayFileName(const QDate &day) const
{
    return day.toString(u"yyyy-MM-dd") + u'.' + extension();
}

QString TextExport::monthFileName(int year, int month) const
{
    return QStringLiteral("%1-%2.%3")
        .arg(year, 4, 10, QChar(u'0'))
        .arg(month, 2, 10, QChar(u'0'))
        .arg(extension());
}

QString TextExport::lineEnd() const
{
    return options_.lineEnd == LineEnd::CrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

bool TextExport::refuses() const
{
    return options_.encoding == Encoding::Cp932
        && !(options_.numericReferences && options_.format == Format::Markdown);
}

bool TextExport::encodes(const QString &text) const
{
    if (options_.encoding == Encoding::Utf8)
        return true;
    // What code page 932 cannot hold is dropped on the way, so the round trip comes back short.
    return TextCodec::decode(TextCodec::encodePart(text, TextEncoding::Cp932), TextEncoding::Cp932)
        == text;
}

namespace {

QByteArray encoded(const QString &text, TextExport::Encoding encoding, bool references)
{
    return encoding == TextExport::Encoding::Cp932
        ? TextCodec::encodePart(text, TextEncoding::Cp932, references)
        : text.toUtf8();
}

} // namespace

QByteArray TextExport::dayFile(const QString &text) const
{
    QString body = text;
    if (options_.lineEnd == LineEnd::Lf)
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return encoded(
        body, options_.encoding, options_.numericReferences && options_.format == Format::Markdown);
}

QByteArray TextExport::daysFile(const QList<DiaryDay> &days) const
{
    const QString end = lineEnd();
    QString out;
    for (const DiaryDay &day : days) {
        if (options_.format == Format::Markdown)
            out += QStringLiteral("## ");
        out += dayHeading(day.day) + end + end;
        LineBreaks::forEachLine(QStringView(day.text), [&](const LineBreaks::Line &line) {
            out += QStringView(day.text).sliced(line.start, line.end - line.start);
            out += end;
        });
        out += end;
    }
    return encoded(
        out, options_.encoding, options_.numericReferences && options_.format == Format::Markdown);
}

QStringList TextExport::targets(
    const MonthFiles &files, const DiaryRange &range, const QString &target) const
{
    if (options_.split == Split::OneFile)
        return { target };
    QStringList names;
    const QDir folder(target);
    RangeEntries::read(files, range, [&](const QList<DiaryDay> &days) {
        if (options_.split == Split::PerMonth) {
            names.append(folder.filePath(
                monthFileName(days.constFirst().day.year(), days.constFirst().day.month())));
        } else {
            for (const DiaryDay &day : days)
                names.append(folder.filePath(dayFileName(day.day)));
        }
        return true;
    });
    return names;
}

TextExport::Outcome TextExport::write(const MonthFiles &files, const DiaryRange &range,
    const QString &target, const std::function<bool()> &cancel,
    const std::function<void(int, int)> &progress) const
{
    Outcome outcome;
    if (refuses()) {
        const RangeEntries::Outcome checked
            = RangeEntries::read(files, range, [&](const QList<DiaryDay> &days) {
                  for (const DiaryDay &day : days) {
                      if (!encodes(day.text))
                          outcome.unencodable.append(day.day);
                  }
                  return true;
              });
        if (!outcome.unencodable.isEmpty()) {
            outcome.unreadable = checked.unreadable;
            return outcome;
        }
    }

    const QDir folder(target);
    const auto store = [&](const QString &path, const QByteArray &bytes) {
        const WriteResult result = writeFileAtomically(path, bytes);
        if (!result.ok()) {
            outcome.failure
                = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), result.reason());
            return false;
        }
        outcome.written.append(path);
        return true;
    };
    QList<DiaryDay> all; // the one-file form gathers every day first
    const RangeEntries::Outcome read = RangeEntries::read(
        files, range,
        [&](const QList<DiaryDay> &days) {
            if (cancel && cancel()) {
                outcome.cancelled = true;
                return false;
            }
            switch (options_.split) {
            case Split::OneFile:
                all += days;
                return true;
            case Split::PerMonth:
                return store(folder.filePath(monthFileName(
                                 days.constFirst().day.year(), days.constFirst().day.month())),
                    daysFile(days));
            case Split::PerDay:
                for (const DiaryDay &day : days) {
                    if (!store(folder.filePath(dayFileName(day.day)), dayFile(day.text)))
                        return false;
                }
                return true;
            }
            return true;
        },
        progress);
    outcome.unreadable = read.unreadable;
    if (options_.split == Split::OneFile && !outcome.cancelled && outcome.failure.isEmpty())
        store(target, daysFile(all));
    return outcome;
}

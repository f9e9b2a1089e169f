#include "backup/BackupNames.h"

#include "storage/MonthFileName.h"

#include <QRegularExpression>

namespace {

constexpr char Pattern[] = "'larkpage-backup-'yyyyMMdd-HHmmss'.zip'";
constexpr char AutomaticPattern[] = "'auto-'yyyyMMdd-HHmmss'.zip'";

const char *patternOf(BackupNames::Maker maker)
{
    return maker == BackupNames::Maker::Automatic ? AutomaticPattern : Pattern;
}

} // namespace

namespace BackupNames {

QString fileName(const QDateTime &made, Maker maker)
{
    return made.toString(QString::fromLatin1(patternOf(maker)));
}

std::optional<Maker> makerOf(const QString &fileName)
{
    static const QRegularExpression shape(
        QStringLiteral("^(larkpage-backup|auto)-\\d{8}-\\d{6}\\.zip$"));
    const QRegularExpressionMatch match = shape.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const Maker maker = match.captured(1) == QLatin1String("auto") ? Maker::Automatic : Maker::User;
    if (!QDateTime::fromString(fileName, QString::fromLatin1(patternOf(maker))).isValid())
        return std::nullopt;
    return maker;
}

std::optional<QDateTime> madeAt(const QString &fileName)
{
    const std::optional<Maker> maker = makerOf(fileName);
    if (!maker)
        return std::nullopt;
    return QDateTime::fromString(fileName, QString::fromLatin1(patternOf(*maker)));
}

bool isWorkName(const QString &fileName)
{
    // The library's own name ends in mkstemp's six letters and digits on POSIX, in eight hex
    // digits of a counter on Windows.
    static const QRegularExpression shape(
        QStringLiteral("^((larkpage-backup|auto)-\\d{8}-\\d{6}\\.zip)\\.part"
                       "(\\.([A-Za-z0-9]{6}|[0-9a-fA-F]{8})(\\.part)?)?$"));
    const QRegularExpressionMatch match = shape.match(fileName);
    return match.hasMatch() && makerOf(match.captured(1));
}

QString monthEntry(int yyyymm)
{
    return QStringLiteral("nikki/") + MonthFileName::fileName(yyyymm);
}

std::optional<Entry> classify(const QByteArray &rawName)
{
    const QString name = QString::fromUtf8(rawName);
    if (name.toUtf8() != rawName || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return std::nullopt;
    if (name == QLatin1String(SettingsEntry))
        return Entry { Entry::Kind::Settings, 0, {} };
    if (name == QLatin1String(PageTemplateEntry))
        return Entry { Entry::Kind::PageTemplate, 0, {} };
    if (name == QLatin1String("nikki/") || name == QLatin1String(TemplateFolder) + QLatin1Char('/'))
        return Entry { Entry::Kind::Folder, 0, {} };

    const QString monthPrefix = QStringLiteral("nikki/");
    if (name.startsWith(monthPrefix)) {
        if (const std::optional<int> yyyymm
            = MonthFileName::parse(QStringView(name).mid(monthPrefix.size())))
            return Entry { Entry::Kind::Month, *yyyymm, {} };
    }
    const QString templatePrefix = QLatin1String(TemplateFolder) + QLatin1Char('/');
    if (name.startsWith(templatePrefix)) {
        const QString file = name.mid(templatePrefix.size());
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file == QLatin1String(".")
            || file == QLatin1String(".."))
            return std::nullopt;
        return Entry { Entry::Kind::Template, 0, file };
    }
    return std::nullopt;
}

} // namespace BackupNames

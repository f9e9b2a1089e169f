#include "diary/FontSetting.h"

#include "app/ini.h"

#include <array>
#include <charconv>
#include <cmath>

std::optional<FontSetting> FontSetting::read(const ini &settings)
{
    FontSetting setting;
    setting.name = settings.iniread(SettingsKeys::FontName);
    if (setting.name.isEmpty())
        return std::nullopt;
    setting.bold = parseBool(settings.iniread(SettingsKeys::FontBold));
    setting.italic = parseBool(settings.iniread(SettingsKeys::FontItalic));
    setting.size = parseSize(settings.iniread(SettingsKeys::FontSize));
    return setting;
}

bool FontSetting::write(
    const ini &settings, const QString &name, double size, bool bold, bool italic)
{
    return settings.iniwrite({ iniEntry(SettingsKeys::FontName, name),
               iniEntry(SettingsKeys::FontSize, sizeText(size)),
               iniEntry(SettingsKeys::FontBold, boolText(bold)),
               iniEntry(SettingsKeys::FontItalic, boolText(italic)) })
        != 0;
}

QString FontSetting::sizeText(double size)
{
    // The shortest plain decimal that reads back as the same single-precision number, so 10.3
    // stays "10.3" and a large size never turns into an exponent.
    std::array<char, 64> text {};
    const std::to_chars_result end = std::to_chars(
        text.data(), text.data() + text.size(), static_cast<float>(size), std::chars_format::fixed);
    return QString::fromLatin1(text.data(), end.ptr - text.data());
}

std::optional<double> FontSetting::parseSize(const QString &text)
{
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(size) || size <= 0)
        return std::nullopt;
    return size;
}

std::optional<bool> FontSetting::parseBool(const QString &text)
{
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString FontSetting::boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

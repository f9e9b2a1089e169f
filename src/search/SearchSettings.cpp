#include "search/SearchSettings.h"

#include "app/ini.h"

namespace {

QString truthText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool is(const QString &value, const char *text)
{
    return value.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

} // namespace

TextFolding::Kana SearchSettings::kana() const
{
    return is(settings_.iniread(SettingsKeys::SearchKana), "True") ? TextFolding::Kana::Alike
                                                                   : TextFolding::Kana::Distinct;
}

void SearchSettings::setKana(TextFolding::Kana kana) const
{
    // An option that cannot be stored still holds while the window is open; the next one finds
    // the earlier choice.
    static_cast<void>(
        settings_.iniwrite(SettingsKeys::SearchKana, truthText(kana == TextFolding::Kana::Alike)));
}

bool SearchSettings::marksShown() const
{
    return !is(settings_.iniread(SettingsKeys::MarksShow), "False");
}

void SearchSettings::setMarksShown(bool shown) const
{
    // A choice that cannot be stored still holds for this run; the next start finds the earlier.
    static_cast<void>(settings_.iniwrite(SettingsKeys::MarksShow, truthText(shown)));
}

#include "diary/FontChoice.h"

#include "diary/FontSetting.h"

namespace FontChoice {

QList<double> listedSizes()
{
    return { 8, 9, 10, 10.5, 11, 11.25, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72 };
}

std::optional<double> parseTypedSize(const QString &text)
{
    // NFKC turns "１０．５" into "10.5".
    const std::optional<double> size
        = FontSetting::parseSize(text.normalized(QString::NormalizationForm_KC));
    if (!size || *size < SmallestSize || *size > LargestSize)
        return std::nullopt;
    return size;
}

QStringList styleNames()
{
    return { QStringLiteral("標準"), QStringLiteral("斜体"), QStringLiteral("太字"),
        QStringLiteral("太字 斜体") };
}

int styleIndex(bool bold, bool italic)
{
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

bool styleIsBold(int index)
{
    return index >= 2;
}

bool styleIsItalic(int index)
{
    return index % 2 == 1;
}

} // namespace FontChoice

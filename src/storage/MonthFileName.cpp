#include "storage/MonthFileName.h"

namespace {

constexpr QLatin1StringView Suffix(".mdb");
constexpr int Digits = 6;

} // namespace

bool MonthFileName::isMonthNumber(int yyyymm)
{
    const int year = yyyymm / 100;
    const int month = yyyymm % 100;
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12;
}

std::optional<int> MonthFileName::parse(QStringView fileName, Qt::CaseSensitivity ending)
{
    // Read by hand: digits only, no sign, blank or other script's digits, as toInt() would take.
    if (fileName.size() != Digits + Suffix.size() || !fileName.endsWith(Suffix, ending))
        return std::nullopt;
    int yyyymm = 0;
    for (int i = 0; i < Digits; ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        yyyymm = yyyymm * 10 + (c - u'0');
    }
    if (!isMonthNumber(yyyymm))
        return std::nullopt;
    return yyyymm;
}

QString MonthFileName::fileName(int yyyymm)
{
    return QStringLiteral("%1").arg(yyyymm, Digits, 10, QLatin1Char('0')) + Suffix;
}

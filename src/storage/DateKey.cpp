#include "storage/DateKey.h"

QString dateKey(const QDate &date)
{
    // Built from the numbers, not from any locale's date form, so the key never changes.
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}

std::optional<QDate> dateOfKey(QStringView key)
{
    // Read by hand: the key form is fixed, and readers go through thousands of keys at a time.
    if (key.size() != 10 || key[4] != u'/' || key[7] != u'/')
        return std::nullopt;
    int parts[3] = { 0, 0, 0 };
    const int starts[3] = { 0, 5, 8 };
    const int lengths[3] = { 4, 2, 2 };
    for (int part = 0; part < 3; ++part) {
        for (int i = starts[part]; i < starts[part] + lengths[part]; ++i) {
            const char16_t c = key[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - u'0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

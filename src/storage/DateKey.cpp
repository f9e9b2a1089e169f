#include "storage/DateKey.h"

QString dateKey(const QDate &date)
{
    // Built from the numbers, not from any locale's date form, so the key never changes.
    return QString::asprintf("%04d/%02d/%02d", date.year(), date.month(), date.day());
}

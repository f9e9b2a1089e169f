#include "pages/filetime.h"

#include "platform/FileTimes.h"

namespace {

// Writes value as decimal digits, at least width of them.
char *putNumber(char *at, long long value, int width)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value)
                                       : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (n < width)
        digits[n++] = '0';
    if (negative)
        *at++ = '-';
    while (n > 0)
        *at++ = digits[--n];
    return at;
}

} // namespace

int filetimeText(std::time_t moment, char (&out)[48])
{
    const std::optional<std::tm> parts = FileTimes::local(moment);
    if (!parts)
        return 0;
    const std::tm &local = *parts;
    char *at = out;
    at = putNumber(at, static_cast<long long>(local.tm_year) + 1900, 1);
    *at++ = '/';
    at = putNumber(at, local.tm_mon + 1, 2);
    *at++ = '/';
    at = putNumber(at, local.tm_mday, 2);
    *at++ = ' ';
    at = putNumber(at, local.tm_hour, 1);
    *at++ = ':';
    at = putNumber(at, local.tm_min, 2);
    *at++ = ':';
    at = putNumber(at, local.tm_sec, 2);
    return static_cast<int>(at - out);
}

QString filetime(const QString &path)
{
    // A folder has no time here: the file-time service opens files only.
    const std::optional<std::time_t> written = FileTimes::lastWrite(path);
    if (!written)
        return QString();
    char text[48];
    return QString::fromLatin1(text, filetimeText(*written, text));
}

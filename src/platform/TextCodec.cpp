#include "platform/TextCodec.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifndef Q_OS_WIN
// Qt reaches code page 932 through ICU under this name (Microsoft's mapping: 0x8160 is U+FF5E).
// Qt for Windows has no ICU; there the system's own conversions of code page 932 serve.
const char Cp932Name[] = "windows-31j";
#else
constexpr UINT Cp932 = 932;
#endif
const char Utf8Bom[] = "\xEF\xBB\xBF";

// Unencodable characters are looked for piece by piece, so that one emoji in a long text does
// not send the whole text through the slow path.
constexpr qsizetype ChunkUnits = 4096;

bool hasBom(const QByteArray &bytes)
{
    return bytes.startsWith(Utf8Bom);
}

// The BOM is handled by the callers; the decoder must take every byte literally.
constexpr auto DecodeFlags
    = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// UTF-8 only: code page 932 goes through Cp932Decoder.
QStringDecoder makeDecoder(TextEncoding encoding)
{
    Q_ASSERT(encoding != TextEncoding::Cp932);
    return QStringDecoder(QStringConverter::Utf8, DecodeFlags);
}

// Built in place: an ICU converter keeps a pointer to its own state, so a moved one reports its
// errors to an object that is gone. On Windows code page 932 needs no encoder object.
void makeEncoder(std::optional<QStringEncoder> &encoder, TextEncoding encoding)
{
#ifdef Q_OS_WIN
    if (encoding == TextEncoding::Cp932)
        return;
#else
    if (encoding == TextEncoding::Cp932)
        encoder.emplace(Cp932Name, QStringConverter::Flag::Stateless);
    else
#endif
    encoder.emplace(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
}

// Code page 932 bytes to text. valid tells whether every byte belonged to a character; a byte
// that did not comes out as U+FFFD (or, on Windows, as the code page's default character).
class Cp932Decoder {
public:
    QString decode(QByteArrayView bytes, bool *valid = nullptr)
    {
#ifdef Q_OS_WIN
        QString text;
        if (bytes.isEmpty()) {
            if (valid)
                *valid = true;
            return text;
        }
        const int n = int(bytes.size());
        DWORD flags = MB_ERR_INVALID_CHARS;
        int units = ::MultiByteToWideChar(Cp932, flags, bytes.data(), n, nullptr, 0);
        if (valid)
            *valid = units > 0;
        if (units <= 0) {
            flags = 0;
            units = ::MultiByteToWideChar(Cp932, flags, bytes.data(), n, nullptr, 0);
        }
        text.resize(units);
        ::MultiByteToWideChar(
            Cp932, flags, bytes.data(), n, reinterpret_cast<wchar_t *>(text.data()), units);
        return text;
#else
        QString text = decoder_.decode(bytes);
        if (valid)
            *valid = !decoder_.hasError();
        if (decoder_.hasError())
            decoder_ = QStringDecoder(Cp932Name, DecodeFlags);
        return text;
#endif
    }

private:
#ifndef Q_OS_WIN
    QStringDecoder decoder_ { Cp932Name, DecodeFlags };
#endif
};

#ifdef Q_OS_WIN
// Appends text in code page 932; false when a character has no exact counterpart there (no
// "best fit" stand-ins: a character the code page lacks is not silently changed).
bool appendCp932(QByteArray &out, QStringView text)
{
    if (text.isEmpty())
        return true;
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int n = int(text.size());
    BOOL usedDefault = FALSE;
    const int size = ::WideCharToMultiByte(
        Cp932, WC_NO_BEST_FIT_CHARS, wide, n, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0 || usedDefault)
        return false;
    const qsizetype start = out.size();
    out.resize(start + size);
    ::WideCharToMultiByte(
        Cp932, WC_NO_BEST_FIT_CHARS, wide, n, out.data() + start, size, nullptr, &usedDefault);
    // A lone surrogate is no character in any code page.
    return !usedDefault && text.isValidUtf16();
}
#endif

// Decodes UTF-8, telling whether every byte was valid.
QString decodeStrict(const QByteArray &bytes, TextEncoding encoding, bool &valid)
{
    Q_ASSERT(encoding == TextEncoding::Utf8);
    QStringDecoder decoder = makeDecoder(encoding);
    QString text = decoder.decode(bytes);
    valid = !decoder.hasError();
    return text;
}

// A byte that code page 932 has no character for is carried through the text as the lone low
// surrogate U+DC00 + byte (no decoder ever gives one), and written back as that byte.
constexpr char16_t EscapeBase = 0xDC00;

bool isEscape(char16_t c)
{
    return c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF;
}

// Length in UTF-16 units of the character starting at i: 2 for a surrogate pair, else 1.
qsizetype charUnits(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

char32_t codePoint(QStringView ch)
{
    return ch.size() == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
}

class ChunkEncoder {
public:
    ChunkEncoder(TextEncoding encoding, bool numericReferences)
        : encoding_(encoding)
        , numericReferences_(numericReferences)
    {
        makeEncoder(encoder_, encoding_);
    }

    void append(QByteArray &out, QStringView chunk)
    {
        const qsizetype start = out.size();
        if (tryAppend(out, chunk))
            return;
        out.resize(start);
        for (qsizetype i = 0; i < chunk.size();) {
            const qsizetype n = charUnits(chunk, i);
            const QStringView ch = chunk.mid(i, n);
            const qsizetype before = out.size();
            if (!tryAppend(out, ch)) {
                out.resize(before);
                if (ch.size() == 1 && isEscape(ch[0].unicode()))
                    out += char(ch[0].unicode() - EscapeBase); // an odd byte, given back
                else if (numericReferences_)
                    out += "&#" + QByteArray::number(quint32(codePoint(ch))) + ';';
            }
            i += n;
        }
    }

private:
    bool tryAppend(QByteArray &out, QStringView text)
    {
#ifdef Q_OS_WIN
        if (encoding_ == TextEncoding::Cp932)
            return appendCp932(out, text);
#endif
        const qsizetype start = out.size();
        out.resize(start + encoder_->requiredSpace(text.size()));
        char *end = encoder_->appendToBuffer(out.data() + start, text);
        out.resize(end - out.constData());
        if (!encoder_->hasError())
            return true;
        // The error flag stays set, and resetState() closes an ICU converter for good (Qt 6.4),
        // so a fresh encoder takes over after each failure.
        makeEncoder(encoder_, encoding_);
        return false;
    }

    TextEncoding encoding_;
    std::optional<QStringEncoder> encoder_;
    bool numericReferences_;
};

// Bytes the single character ch takes in the encoding; 0 when the encoding cannot hold it.
int charBytes(QStringView ch, TextEncoding encoding)
{
    const char32_t cp = codePoint(ch);
    if (cp < 0x80)
        return 1;
    if (ch.size() == 1 && isEscape(ch[0].unicode()))
        return 1;
    if (encoding == TextEncoding::Cp932) {
        if (cp >= 0xFF61 && cp <= 0xFF9F) // half-width katakana
            return 1;
        return int(TextCodec::encodePart(ch.toString(), encoding).size());
    }
    if (ch.size() == 1 && ch[0].isSurrogate())
        return 0;
    return cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

bool isCp932Lead(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isCp932Trail(uchar b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Which lead and trail byte pairs code page 932 assigns a character to, found once by asking
// the decoder about every well-formed pair in one go, each pair on a line of its own.
const std::vector<bool> &assignedCp932Pairs()
{
    static const std::vector<bool> table = [] {
        std::vector<bool> assigned(0x10000, false);
        QByteArray all;
        QList<quint16> pairs;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isCp932Lead(uchar(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isCp932Trail(uchar(trail)))
                    continue;
                all += char(lead);
                all += char(trail);
                all += '\n';
                pairs.append(quint16(lead << 8 | trail));
            }
        }
        Cp932Decoder decoder;
        const QStringList lines = decoder.decode(all).split(u'\n');
        for (qsizetype i = 0; i < pairs.size() && i < lines.size(); ++i) {
            const QString &ch = lines.at(i);
            assigned[pairs.at(i)]
                = ch.size() == 1 && ch.at(0) != QChar(QChar::ReplacementCharacter);
#ifdef Q_OS_WIN
            // Windows gives its default character, not U+FFFD, for a pair it has none for.
            if (assigned[pairs.at(i)]) {
                bool valid = false;
                decoder.decode(QByteArrayView(all).sliced(i * 3, 2), &valid);
                assigned[pairs.at(i)] = valid;
            }
#endif
        }
        return assigned;
    }();
    return table;
}

// Code page 932 with the odd bytes (no character of the code page: 0x80, 0xA0, 0xFD to 0xFF,
// an unassigned pair's lead byte, a lead byte without its trail) carried through as escapes,
// so that encoding the text gives back every byte.
QString decodeCp932(QByteArrayView bytes)
{
    Cp932Decoder decoder;
#ifndef Q_OS_WIN
    bool valid = false;
    QString text = decoder.decode(bytes, &valid);
    if (valid)
        return text;
    text.clear();
#else
    // Windows gives 0x80, 0xA0 and 0xFD to 0xFF characters of their own (U+0080, private use),
    // so its verdict does not find the odd bytes: every byte is looked at here.
    QString text;
#endif

    const std::vector<bool> &assigned = assignedCp932Pairs();
    text.reserve(bytes.size());
    qsizetype run = 0; // start of the current run of valid bytes
    qsizetype i = 0;
    const auto flush = [&](qsizetype end) {
        if (end > run)
            text += decoder.decode(bytes.sliced(run, end - run));
    };
    while (i < bytes.size()) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
            ++i;
        } else if (isCp932Lead(b) && i + 1 < bytes.size() && isCp932Trail(uchar(bytes[i + 1]))
            && assigned[b << 8 | uchar(bytes[i + 1])]) {
            i += 2;
        } else {
            flush(i);
            text += QChar(char16_t(EscapeBase + b));
            run = ++i;
        }
    }
    flush(i);
    return text;
}

// Whether a two-byte UTF-8 character is one a text plausibly holds: Latin-1 and Latin
// Extended-A letters and signs, combining marks, Greek, Cyrillic, Hebrew and Arabic. The rest of
// the two-byte range (C1 controls, Latin Extended-B, IPA, modifier letters, rarer scripts) is
// what half-width katakana of code page 932 turn into when read as UTF-8: "ﾈｺ" is "Ⱥ".
bool plausibleTwoByte(char16_t c)
{
    return (c >= 0x00A0 && c <= 0x017F) || (c >= 0x0300 && c <= 0x052F)
        || (c >= 0x0590 && c <= 0x06FF);
}

// text is bytes read as valid UTF-8. Japanese UTF-8 is made of three-byte sequences, which code
// page 932 text almost never forms; so a text with one is UTF-8. A text of ASCII and two-byte
// characters only is code page 932 when one of those characters is implausible and the bytes
// read as clean code page 932 (every pair assigned, no odd byte).
bool readsBetterAsCp932(const QByteArray &bytes, QStringView text)
{
    bool implausible = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            continue;
        if (u >= 0x800)
            return false; // a three- or four-byte sequence (a surrogate pair is four)
        if (!plausibleTwoByte(u))
            implausible = true;
    }
    if (!implausible)
        return false;
    bool clean = false;
    const QString cp932 = Cp932Decoder().decode(bytes, &clean);
    return clean && !cp932.contains(QChar(QChar::ReplacementCharacter));
}

// text is bytes read as valid UTF-8: whether one of its characters took three or four bytes,
// as every Japanese character does, and as code page 932 text almost never reads.
bool holdsJapaneseUtf8(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x800; });
}

} // namespace

TextCodec TextCodec::system()
{
#ifdef Q_OS_WIN
    return TextCodec(GetACP() == 932 ? TextEncoding::Cp932 : TextEncoding::Utf8);
#else
    return TextCodec(TextEncoding::Utf8);
#endif
}

TextCodec TextCodec::forcedCp932()
{
    return TextCodec(TextEncoding::Cp932);
}

TextCodec::Decoded TextCodec::decode(const QByteArray &bytes) const
{
    if (hasBom(bytes))
        return { decode(bytes, TextEncoding::Utf8WithBom), TextEncoding::Utf8WithBom };
    if (system_ == TextEncoding::Cp932) {
        // A file in UTF-8 without a byte order mark (the page template that comes with the
        // program, a file saved by a current Windows editor) is known by its multi-byte
        // sequences, which code page 932 text almost never forms as valid UTF-8. Read as code
        // page 932 it would lose its marker lines and its Japanese.
        bool valid = false;
        QString text = decodeStrict(bytes, TextEncoding::Utf8, valid);
        if (valid && holdsJapaneseUtf8(text))
            return { text, TextEncoding::Utf8 };
        return { decodeCp932(bytes), TextEncoding::Cp932 };
    }

    bool valid = false;
    QString text = decodeStrict(bytes, TextEncoding::Utf8, valid);
    if (valid && !readsBetterAsCp932(bytes, text))
        return { text, TextEncoding::Utf8 };
    // Not UTF-8: a file from the Japanese Windows edition, odd bytes and all.
    return { decodeCp932(bytes), TextEncoding::Cp932 };
}

QString TextCodec::decode(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Cp932)
        return decodeCp932(bytes);
    if (hasBom(bytes))
        return makeDecoder(encoding).decode(QByteArrayView(bytes).sliced(3));
    return makeDecoder(encoding).decode(bytes);
}

QByteArray TextCodec::encode(const QString &text, TextEncoding encoding, bool numericReferences)
{
    QByteArray bytes = encodePart(text, encoding, numericReferences);
    if (encoding == TextEncoding::Utf8WithBom)
        bytes.prepend(Utf8Bom);
    return bytes;
}

QByteArray TextCodec::encodePart(const QString &text, TextEncoding encoding, bool numericReferences)
{
    // UTF-8 holds every character but a lone surrogate; the common case takes Qt's fast path.
    if (encoding != TextEncoding::Cp932 && QStringView(text).isValidUtf16())
        return text.toUtf8();

    QByteArray out;
    out.reserve(text.size() + text.size() / 2);
    ChunkEncoder encoder(encoding, numericReferences);
    const QStringView all(text);
    for (qsizetype i = 0; i < all.size();) {
        qsizetype n = std::min(ChunkUnits, all.size() - i);
        // Never split a surrogate pair between two chunks.
        if (i + n < all.size() && all[i + n - 1].isHighSurrogate())
            ++n;
        encoder.append(out, all.mid(i, n));
        i += n;
    }
    return out;
}

QString TextCodec::truncatedToBytes(const QString &text, int maxBytes) const
{
    return truncatedToBytes(text, maxBytes, system_);
}

QString TextCodec::truncatedToBytes(const QString &text, int maxBytes, TextEncoding encoding)
{
    if (maxBytes <= 0)
        return QString();
    // Every character takes at most 4 bytes; most texts are far below the limit.
    if (text.size() * 4 <= maxBytes)
        return text;

    const QStringView all(text);
    qsizetype used = 0;
    for (qsizetype i = 0; i < all.size();) {
        const qsizetype n = charUnits(all, i);
        used += charBytes(all.mid(i, n), encoding);
        if (used > maxBytes)
            return text.left(i);
        i += n;
    }
    return text;
}

QString TextCodec::truncatedToCp932Bytes(const QString &text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    if (text.size() * 2 <= maxBytes)
        return text;

    const QStringView all(text);
    qsizetype used = 0;
    for (qsizetype i = 0; i < all.size();) {
        const qsizetype n = charUnits(all, i);
        const int bytes = charBytes(all.mid(i, n), TextEncoding::Cp932);
        used += bytes > 0 ? bytes : 2;
        if (used > maxBytes)
            return text.left(i);
        i += n;
    }
    return text;
}

bool TextCodec::fits(const QString &text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Cp932)
        return QStringView(text).isValidUtf16();
    return decode(encodePart(text, encoding), encoding) == text;
}

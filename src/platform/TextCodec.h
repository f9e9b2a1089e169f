#pragma once

#include <QByteArray>
#include <QString>

// The text files of the program (settings, templates, page templates and pages) are in the
// system's ANSI code page: on Windows that code page, elsewhere the locale's character set
// (UTF-8 on any current system). Files brought over from the Japanese Windows edition are in
// code page 932 and are recognised on reading.
enum class TextEncoding {
    Utf8, // UTF-8 without a byte order mark
    Utf8WithBom, // UTF-8 that began with a byte order mark, written back with one
    Cp932, // code page 932 (Japanese Windows)
};

class TextCodec {
public:
    // The system's charset: UTF-8 on Linux and macOS.
    static TextCodec system();
    // Behaves as on a Japanese Windows system, whose ANSI code page is 932 (tests).
    static TextCodec forcedCp932();

    // The system's own encoding: the one new files are written in.
    TextEncoding systemEncoding() const { return system_; }

    struct Decoded {
        QString text;
        TextEncoding encoding;
    };

    // A UTF-8 byte order mark is honoured (and dropped from the text); bytes that are not valid
    // in the system charset are read as code page 932. A byte code page 932 has no character
    // for (0x80, 0xA0, 0xFD to 0xFF, an unassigned pair's lead byte) is carried through the text
    // as the lone surrogate U+DC00 + byte, which encoding in either encoding gives back as that
    // byte: a rewrite returns every byte it did not mean to change.
    Decoded decode(const QByteArray &bytes) const;
    // Bytes known to be in the given encoding (a part of a file whose encoding decode() found).
    // A leading byte order mark is dropped for the UTF-8 encodings.
    static QString decode(const QByteArray &bytes, TextEncoding encoding);

    // Characters the encoding cannot hold are dropped when numericReferences is false, and
    // written as HTML numeric character references ("&#128512;") when it is true. A byte order
    // mark is written for Utf8WithBom.
    static QByteArray encode(
        const QString &text, TextEncoding encoding, bool numericReferences = false);
    QByteArray encode(const QString &text) const { return encode(text, system_); }
    // As encode(), without the byte order mark: for a part of a file.
    static QByteArray encodePart(
        const QString &text, TextEncoding encoding, bool numericReferences = false);

    // The longest beginning of text that fits in maxBytes of the system encoding without cutting
    // a character in two (characters the encoding cannot hold count nothing).
    QString truncatedToBytes(const QString &text, int maxBytes) const;
    // The same, counting bytes in the given encoding (that of the file the text came from).
    static QString truncatedToBytes(const QString &text, int maxBytes, TextEncoding encoding);
    // The same, counting as code page 932 does (one byte for ASCII and half-width katakana, two
    // for a double-byte character) whatever encoding the text came in; a character code page 932
    // has no place for counts as a double-byte one. The Windows edition's limits are in these.
    static QString truncatedToCp932Bytes(const QString &text, int maxBytes);
    // Whether every character of text has a place in the encoding (an odd byte carried through
    // counts as fitting: it is written back as it was).
    static bool fits(const QString &text, TextEncoding encoding);

private:
    explicit TextCodec(TextEncoding system)
        : system_(system)
    {
    }
    TextEncoding system_;
};

/*
 * Checks how TextCodec turns bytes into text and back, in code page 932 and in UTF-8 with or
 * without a byte order mark. Decoding rows expect an encoding beside the text, because writing the
 * text back needs it. Two codecs take part: system(), whose charset is UTF-8, and forcedCp932(),
 * whose charset is code page 932; where bytes could be read either way, the tests fix which
 * reading wins. Bytes without a character travel through the text as the escapes built by odd(),
 * and the encoding, truncation and fitting tests rely on that same form.
 */
#include "platform/TextCodec.h"

#include "support/CodecTables.h"

#include <QTest>

// Test table columns hold their values by meta type, so the enum is declared as one for addColumn
// and QFETCH.
Q_DECLARE_METATYPE(TextEncoding)

using namespace Qt::StringLiterals;

// The stand-in for a byte that code page 932 has no character for.
static QString odd(int byte)
{
    // 0x93 becomes U+DC93 and 0xFF becomes U+DCFF. These are low surrogates with no high one
    // before them, which well-formed text does not contain, so an escape cannot be mistaken for a
    // real character.
    return QString(QChar(char16_t(0xDC00 + byte)));
}

class tst_TextCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemIsUtf8();
    void decode_data();
    void decode();
    void decodeAs_data();
    void decodeAs();
    void encode_data();
    void encode();
    void cp932RoundTrip();
    void oddBytesAreCarriedThrough_data();
    void oddBytesAreCarriedThrough();
    void longTextWithUnencodableCharacters();
    void truncatedToBytes_data();
    void truncatedToBytes();
    void bothReadingsWeighed_data();
    void bothReadingsWeighed();
    void truncatedToCp932Bytes_data();
    void truncatedToCp932Bytes();
    void fits_data();
    void fits();
};

void tst_TextCodec::systemIsUtf8()
{
    // The charset named here is also the unit truncatedToBytes counts in, as its test further down
    // measures with it.
    QCOMPARE(TextCodec::system().systemEncoding(), TextEncoding::Utf8);
    QCOMPARE(TextCodec::forcedCp932().systemEncoding(), TextEncoding::Cp932);
}

void tst_TextCodec::decode_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");

    // "日記" in UTF-8 is E6 97 A5 E8 A8 98; in code page 932 it is 93 FA 8B 4C.
    QTest::newRow("empty file is the system charset")
        << false << QByteArray() << QString() << TextEncoding::Utf8;
    QTest::newRow("utf8") << false << hex("e697a5e8a898") << u"日記"_s << TextEncoding::Utf8;
    // EF BB BF yields no character of its own; it survives only in the reported encoding, from
    // which encode can write it again.
    QTest::newRow("utf8 bom dropped and remembered")
        << false << hex("efbbbf41e697a5") << u"A日"_s << TextEncoding::Utf8WithBom;
    // 93 is a continuation byte in UTF-8 and cannot open a character, so the UTF-8 reading fails
    // at the first byte.
    QTest::newRow("cp932 file recognised")
        << false << hex("93fa8b4c0d0a41") << u"日記\r\nA"_s << TextEncoding::Cp932;
    // Some Shift_JIS tables give U+301C for 81 60. The encode rows hold the reverse of this
    // mapping, so both directions have to change together.
    QTest::newRow("cp932 wave dash maps as windows does")
        << false << hex("8160") << u"\uFF5E"_s << TextEncoding::Cp932;
    QTest::newRow("cp932 nec special character")
        << false << hex("8740") << u"\u2460"_s << TextEncoding::Cp932;
    QTest::newRow("cp932 half-width katakana")
        << false << hex("b1b2") << u"ｱｲ"_s << TextEncoding::Cp932;
    // Not UTF-8, so code page 932; the bytes it has no character for are carried as escapes.
    QTest::newRow("cut off cp932 lead byte is carried")
        << false << hex("4193") << (u"A"_s + odd(0x93)) << TextEncoding::Cp932;
    // FF occurs in neither encoding. It turns into U+DCFF in its place, and the letters on both
    // sides stay whole.
    QTest::newRow("byte invalid in both is carried")
        << false << hex("41ff42") << (u"A"_s + odd(0xFF) + u"B"_s) << TextEncoding::Cp932;
    // Only the lead byte 85 becomes an escape. Reading goes on at 40, which gives "@", and then 8B
    // 4C gives 記. Skipping both bytes of the pair would lose the 40.
    QTest::newRow("unassigned pair keeps its trail as a character")
        << false << hex("93fa85408b4c") << (u"日"_s + odd(0x85) + u"@記"_s) << TextEncoding::Cp932;
    QTest::newRow("forced cp932 reads cp932")
        << true << hex("93fa8b4c") << u"日記"_s << TextEncoding::Cp932;
    // ASCII reads the same in both encodings, so the codec's own charset decides; the font= row of
    // bothReadingsWeighed expects Utf8 from system().
    QTest::newRow("forced cp932 reads ascii as cp932")
        << true << QByteArray("a=b") << u"a=b"_s << TextEncoding::Cp932;
    // A file in UTF-8 on a Japanese system (one saved by a current Windows editor): its
    // three-byte characters tell it; two-byte ones are as likely half-width katakana.
    QTest::newRow("forced cp932 reads a japanese utf8 file as utf8")
        << true << hex("3c213e0d0ae697a5e8a898") << u"<!>\r\n日記"_s << TextEncoding::Utf8;
    // C8 BA is one two-byte character in UTF-8 and two katakana in code page 932. Validity as
    // UTF-8 is therefore not enough to choose it.
    QTest::newRow("forced cp932 reads katakana that is valid utf8 as cp932")
        << true << hex("c8ba") << u"ﾈｺ"_s << TextEncoding::Cp932;
    // The leading 93 already rules out UTF-8, so the katakana bytes are not judged by themselves.
    QTest::newRow("forced cp932 reads kanji and katakana as cp932")
        << true << hex("93fa8b4cc8ba") << u"日記ﾈｺ"_s << TextEncoding::Cp932;
    // A byte order mark outranks the codec's own charset.
    QTest::newRow("forced cp932 still honours a bom")
        << true << hex("efbbbfe697a5e8a898") << u"日記"_s << TextEncoding::Utf8WithBom;
}

void tst_TextCodec::decode()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);

    const TextCodec::Decoded decoded = codecFor(forcedCp932).decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);
}

// The encoding is handed in, so nothing is detected: this is the form for reading part of a file
// whose encoding is already known.
void tst_TextCodec::decodeAs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");

    QTest::newRow("cp932 line") << hex("5b93fa8b4c5d") << TextEncoding::Cp932 << u"[日記]"_s;
    QTest::newRow("bom of first line dropped")
        << hex("efbbbf5b615d") << TextEncoding::Utf8WithBom << u"[a]"_s;
    // The mark stands only at the start of a file, so later lines of such a file must read
    // correctly without it.
    QTest::newRow("utf8 line without bom") << hex("e697a5") << TextEncoding::Utf8WithBom << u"日"_s;
}

void tst_TextCodec::decodeAs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);

    QCOMPARE(TextCodec::decode(bytes, encoding), text);
}

void tst_TextCodec::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("numericReferences");
    QTest::addColumn<QByteArray>("bytes");

    const QString lone = u"a"_s + QChar(0xD83D) + u"b"_s;

    QTest::newRow("utf8") << u"日記"_s << TextEncoding::Utf8 << false << hex("e697a5e8a898");
    QTest::newRow("utf8 with bom writes the bom")
        << u"A"_s << TextEncoding::Utf8WithBom << false << hex("efbbbf41");
    // References are requested, yet the emoji goes out as its four bytes: they replace only what
    // the encoding cannot hold.
    QTest::newRow("utf8 keeps an emoji")
        << u"a😀"_s << TextEncoding::Utf8 << true << hex("61f09f9880");
    // Nothing takes the surrogate's place, neither "?" nor a replacement character.
    QTest::newRow("utf8 drops a lone surrogate")
        << lone << TextEncoding::Utf8 << false << QByteArray("ab");
    QTest::newRow("cp932") << u"日記ｱ\r\n"_s << TextEncoding::Cp932 << false
                           << hex("93fa8b4cb10d0a");
    QTest::newRow("cp932 fullwidth tilde as windows maps it")
        << u"\uFF5E"_s << TextEncoding::Cp932 << false << hex("8160");
    // Without references the emoji vanishes and its neighbours close up, so this conversion loses
    // text silently; fits() reports such a loss beforehand.
    QTest::newRow("cp932 drops an emoji")
        << u"日😀記"_s << TextEncoding::Cp932 << false << hex("93fa8b4c");
    // The surrogate pair makes one reference for the whole code point, U+1F600, which is 128512 in
    // decimal.
    QTest::newRow("cp932 emoji as numeric reference")
        << u"日😀記"_s << TextEncoding::Cp932 << true << QByteArray("\x93\xfa&#128512;\x8b\x4c");
    QTest::newRow("cp932 unmapped bmp character as numeric reference")
        << u"\u00A9"_s << TextEncoding::Cp932 << true << QByteArray("&#169;");
    // Characters the code page has are left alone, "&" and "<" included, so entities already in
    // the text are not escaped a second time.
    QTest::newRow("cp932 keeps markup")
        << u"<BR>&amp;"_s << TextEncoding::Cp932 << true << QByteArray("<BR>&amp;");
}

void tst_TextCodec::encode()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, numericReferences);
    QFETCH(QByteArray, bytes);

    QCOMPARE(TextCodec::encode(text, encoding, numericReferences), bytes);
}

void tst_TextCodec::cp932RoundTrip()
{
    // Mixes double-byte characters, single-byte katakana and ASCII, including "\" and "~", which
    // some Japanese tables map to other signs.
    const QString text = u"きょうは晴れ。①～Ⅹ ﾊﾝｶｸ \\ ~ 髙"_s;
    const QByteArray bytes = TextCodec::encode(text, TextEncoding::Cp932);
    QCOMPARE(TextCodec::decode(bytes, TextEncoding::Cp932), text);
    // The same bytes must also be recognised without a hint, by the codec whose own charset is
    // UTF-8.
    QCOMPARE(TextCodec::system().decode(bytes).encoding, TextEncoding::Cp932);
}

// A file from the Windows edition with a byte code page 932 has no character for: the Japanese
// text around it reads right, and writing the text back gives every byte back.
void tst_TextCodec::oddBytesAreCarriedThrough_data()
{
    QTest::addColumn<QByteArray>("odd");
    QTest::addColumn<QString>("carried"); // how the odd bytes stand in the text
    QTest::newRow("0x80") << hex("80") << odd(0x80);
    QTest::newRow("0xA0") << hex("a0") << odd(0xA0);
    QTest::newRow("0xFD") << hex("fd") << odd(0xFD);
    QTest::newRow("0xFE") << hex("fe") << odd(0xFE);
    QTest::newRow("0xFF") << hex("ff") << odd(0xFF);
    QTest::newRow("unassigned pair 85 40") << hex("8540") << (odd(0x85) + u"@"_s);
    QTest::newRow("unassigned pair EB 40") << hex("eb40") << (odd(0xEB) + u"@"_s);
    // 81 is a lead byte and looks for a trail, but 0D cannot be one. The line break has to survive
    // as such instead of being swallowed with the odd byte.
    QTest::newRow("lead byte before a line break") << hex("810d0a") << (odd(0x81) + u"\r\n"_s);
    // Each byte gets an escape of its own, not one for the run, or the original length could not
    // be restored.
    QTest::newRow("two odd bytes in a row") << hex("80ff") << (odd(0x80) + odd(0xFF));
}

void tst_TextCodec::oddBytesAreCarriedThrough()
{
    // Hides the function odd() within this body, which is why the escaped form comes ready-made in
    // "carried".
    QFETCH(QByteArray, odd);
    QFETCH(QString, carried);
    const QString before = u"<!--ここに追加-->日本語の"_s;
    const QString after = u"テキスト\r\n"_s;
    // The odd bytes are joined in after encoding, so the input does not depend on encode handling
    // escapes; that is checked separately below.
    const QByteArray bytes = TextCodec::encode(before, TextEncoding::Cp932) + odd
        + TextCodec::encode(after, TextEncoding::Cp932);

    // The Japanese text makes the input invalid as UTF-8, so both codecs must reach the same
    // result whatever their own charset.
    for (const TextCodec &codec : { TextCodec::system(), TextCodec::forcedCp932() }) {
        const TextCodec::Decoded decoded = codec.decode(bytes);
        QCOMPARE(decoded.encoding, TextEncoding::Cp932);
        QCOMPARE(decoded.text, before + carried + after);
        QCOMPARE(TextCodec::encode(decoded.text, decoded.encoding), bytes);
        // As a page is written: numeric references are for characters, not for these bytes.
        QCOMPARE(TextCodec::encode(decoded.text, decoded.encoding, true), bytes);
    }
}

// Unencodable characters are found piece by piece; pieces next to them must come out whole,
// and a surrogate pair lying across a piece boundary must not be split.
void tst_TextCodec::longTextWithUnencodableCharacters()
{
    QString text;
    QByteArray expected;
    for (int i = 0; i < 3000; ++i) {
        text += u"日記"_s;
        expected += hex("93fa8b4c");
        // Puts an emoji after rounds 0, 700, 1400, 2047, 2100 and 2800, six in all, with long
        // encodable stretches between them.
        if (i % 700 == 0 || i == 2047) {
            text += u"😀"_s;
            expected += "&#128512;";
        }
        // One extra code unit shifts all that follows: the emoji up to here start at even offsets
        // (2, 1404, 2806, 4102), the later ones at odd offsets (4211, 5613). The comma makes both
        // appends depend on the condition.
        if (i == 2047)
            text += u"x"_s, expected += "x";
    }
    QCOMPARE(TextCodec::encode(text, TextEncoding::Cp932, true), expected);
}

void tst_TextCodec::truncatedToBytes_data()
{
    QTest::addColumn<bool>("forcedCp932");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");

    const QString a253 = QString(253, u'a');
    QTest::newRow("short text whole") << false << u"日記"_s << 254 << u"日記"_s;
    QTest::newRow("300 ascii to 254") << false << QString(300, u'x') << 254 << QString(254, u'x');
    // 253 + 3 is 256, over the limit, so the last character goes as a whole and one byte stays
    // unused.
    QTest::newRow("utf8 3-byte char not cut") << false << a253 + u"あ"_s << 254 << a253;
    // 85 characters of 3 bytes make exactly 255: a text that reaches the limit is still allowed.
    QTest::newRow("utf8 3-byte chars fill exactly")
        << false << QString(100, u'あ') << 255 << QString(85, u'あ');
    // The emoji takes 4 bytes and 251 + 4 is 255, one too many. Both of its code units go; half a
    // pair must not remain.
    QTest::newRow("utf8 surrogate pair not cut")
        << false << QString(251, u'a') + u"😀"_s << 254 << QString(251, u'a');
    // 250 + 4 fills the 254 bytes exactly, so only the "b" is cut.
    QTest::newRow("utf8 surrogate pair fits")
        << false << QString(250, u'a') + u"😀b"_s << 254 << QString(250, u'a') + u"😀"_s;
    // Here the last character takes 2 bytes, and 253 + 2 is still one over.
    QTest::newRow("cp932 double-byte char not cut") << true << a253 + u"あ"_s << 254 << a253;
    QTest::newRow("cp932 127 double-byte chars")
        << true << QString(130, u'あ') << 254 << QString(127, u'あ');
    QTest::newRow("cp932 half-width katakana is one byte")
        << true << QString(300, u'ｱ') << 254 << QString(254, u'ｱ');
    // An escape counts as the single byte it is written back as, so four of the ten fit in four
    // bytes.
    QTest::newRow("a carried odd byte is one byte")
        << true << odd(0x80).repeated(10) << 4 << odd(0x80).repeated(4);
    QTest::newRow("nothing fits in zero bytes") << false << u"a"_s << 0 << QString();
}

void tst_TextCodec::truncatedToBytes()
{
    QFETCH(bool, forcedCp932);
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);

    const TextCodec codec = codecFor(forcedCp932);
    const QString cut = codec.truncatedToBytes(text, maxBytes);
    QCOMPARE(cut, expected);
    // Measures the result itself, so a row whose expected text is over the limit fails as well.
    QVERIFY(TextCodec::encodePart(cut, codec.systemEncoding()).size() <= maxBytes);
}

// Bytes that are valid UTF-8 and clean code page 932 at once: what each reading gives decides.
void tst_TextCodec::bothReadingsWeighed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");

    QTest::newRow("half-width katakana ﾈｺ (UTF-8 would be Ⱥ)")
        << hex("c8ba") << u"ﾈｺ"_s << TextEncoding::Cp932;
    // The ASCII around the two bytes reads alike either way and gives no hint, so C8 BA alone has
    // to settle the whole line.
    QTest::newRow("half-width katakana in a file name with ascii") << QByteArray(
        "tempfile=\xc8\xba.tpr\r\n") << u"tempfile=ﾈｺ.tpr\r\n"_s << TextEncoding::Cp932;
    // The kanji line is not valid UTF-8, which decides for the entire file, CA B2 included.
    QTest::newRow("half-width katakana ﾊｲ after a kanji line")
        << hex("93fa8b4c0d0acab2") << u"日記\r\nﾊｲ"_s << TextEncoding::Cp932;
    // As UTF-8, CA B2 is U+02B2. With no kanji line to help, the choice rests on which character
    // each reading gives.
    QTest::newRow("half-width katakana ﾊｲ alone (UTF-8 would be a modifier letter)")
        << hex("cab2") << u"ﾊｲ"_s << TextEncoding::Cp932;
    QTest::newRow("kanji in UTF-8")
        << hex("e697a5e8a898e381a7e38199") << u"日記です"_s << TextEncoding::Utf8;
    QTest::newRow("half-width katakana in UTF-8")
        << hex("efbdb6efbe80") << u"ｶﾀ"_s << TextEncoding::Utf8;
    // C3 A9 could also be two half-width katakana, just like C8 BA, yet here UTF-8 must win. A
    // rule that always prefers one side for two-byte characters would break one of these rows.
    QTest::newRow("accented Latin in UTF-8 (cafe)")
        << QByteArray("caf\xc3\xa9") << u"café"_s << TextEncoding::Utf8;
    QTest::newRow("accented Latin in UTF-8 (German)")
        << hex("c39c62756e6720c3bc62657220c3966c") << u"Übung über Öl"_s << TextEncoding::Utf8;
    QTest::newRow("Cyrillic in UTF-8")
        << hex("d0bfd180d0b8d0b2d0b5d182") << u"привет"_s << TextEncoding::Utf8;
    // With ASCII alone both readings are equal, and the system charset is reported.
    QTest::newRow("mixed ascii only")
        << QByteArray("font=MS Gothic,12\r\n") << u"font=MS Gothic,12\r\n"_s << TextEncoding::Utf8;
    QTest::newRow("UTF-8 byte order mark before ﾈｺ in UTF-8")
        << hex("efbbbfefbe88efbdba") << u"ﾈｺ"_s << TextEncoding::Utf8WithBom;
}

void tst_TextCodec::bothReadingsWeighed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    const TextCodec::Decoded decoded = TextCodec::system().decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);
}

void tst_TextCodec::truncatedToCp932Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString a253 = QString(253, u'a');
    QTest::newRow("127 Japanese characters") << QString(130, u'日') << QString(127, u'日');
    QTest::newRow("a double-byte character is not cut") << a253 + u"日"_s << a253;
    QTest::newRow("half-width katakana count one") << QString(300, u'ｱ') << QString(254, u'ｱ');
    QTest::newRow("ascii") << QString(300, u'x') << QString(254, u'x');
    // 126 characters take 252 bytes and the first emoji counts as 2, making 254; the second no
    // longer fits. The emoji counts although the code page cannot hold it, and its surrogate pair
    // stays whole.
    QTest::newRow("a character outside code page 932 counts two")
        << QString(126, u'日') + u"😀😀"_s << QString(126, u'日') + u"😀"_s;
    QTest::newRow("short text whole") << u"日記"_s << u"日記"_s;
}

void tst_TextCodec::truncatedToCp932Bytes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Called without a codec object: the count is in code page 932 whatever the system charset is.
    QCOMPARE(TextCodec::truncatedToCp932Bytes(text, 254), expected);
}

void tst_TextCodec::fits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("fits");
    QTest::newRow("kanji and katakana in cp932") << u"日記ﾈｺ\r\n"_s << TextEncoding::Cp932 << true;
    QTest::newRow("an emoji in cp932") << u"日😀"_s << TextEncoding::Cp932 << false;
    // An escape is no character of the code page, but it is written back as its byte 80, so
    // nothing is lost and it counts as fitting.
    QTest::newRow("an odd byte in cp932") << (u"日"_s + odd(0x80)) << TextEncoding::Cp932 << true;
    QTest::newRow("an emoji in UTF-8") << u"日😀"_s << TextEncoding::Utf8 << true;
}

void tst_TextCodec::fits()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, fits);
    QCOMPARE(TextCodec::fits(text, encoding), fits);
}

QTEST_GUILESS_MAIN(tst_TextCodec)
#include "tst_textcodec.moc"

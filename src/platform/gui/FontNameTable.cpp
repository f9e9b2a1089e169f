#include "platform/gui/FontNameTable.h"

#include <QtEndian>

namespace FontNameTable {

namespace {

constexpr quint16 WindowsPlatform = 3;
constexpr quint16 UnicodeBmp = 1;
constexpr quint16 UnicodeFull = 10;
constexpr quint16 FamilyId = 1;
constexpr quint16 TypographicFamilyId = 16;
constexpr quint16 UsEnglish = 0x0409;
constexpr qsizetype HeaderSize = 6;
constexpr qsizetype RecordSize = 12;

quint16 at(const QByteArray &table, qsizetype offset)
{
    return qFromBigEndian<quint16>(table.constData() + offset);
}

// A UTF-16 string stored big-endian.
QString utf16(const QByteArray &table, qsizetype offset, qsizetype length)
{
    QString text(length / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(at(table, offset + 2 * i));
    return text;
}

// How well a name fits as the one in a language: typographic family before plain family, then
// for English US English before other English.
int rank(quint16 nameId, quint16 languageId, bool english)
{
    return (nameId == TypographicFamilyId ? 2 : 0) + (english && languageId == UsEnglish ? 1 : 0);
}

} // namespace

FamilyNames familyNames(const QByteArray &table, quint16 language)
{
    FamilyNames names;
    if (table.size() < HeaderSize)
        return names;
    const qsizetype count = at(table, 2);
    const qsizetype storage = at(table, 4);
    int localRank = -1;
    int englishRank = -1;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype record = HeaderSize + i * RecordSize;
        if (record + RecordSize > table.size())
            break;
        const quint16 platform = at(table, record);
        const quint16 encoding = at(table, record + 2);
        const quint16 languageId = at(table, record + 4);
        const quint16 nameId = at(table, record + 6);
        const qsizetype length = at(table, record + 8);
        const qsizetype offset = storage + at(table, record + 10);
        // Windows' own records, in UTF-16; language IDs from 0x8000 name a language tag, not
        // a Windows language.
        if (platform != WindowsPlatform || (encoding != UnicodeBmp && encoding != UnicodeFull)
            || (nameId != FamilyId && nameId != TypographicFamilyId) || languageId >= 0x8000)
            continue;
        if (offset + length > table.size())
            continue;
        const QString name = utf16(table, offset, length);
        if (name.isEmpty())
            continue;
        if (!names.all.contains(name))
            names.all << name;
        const quint16 primary = languageId & 0x3ff;
        if (primary == language && rank(nameId, languageId, false) > localRank) {
            localRank = rank(nameId, languageId, false);
            names.inLanguage = name;
        }
        if (primary == English && rank(nameId, languageId, true) > englishRank) {
            englishRank = rank(nameId, languageId, true);
            names.english = name;
        }
    }
    return names;
}

} // namespace FontNameTable

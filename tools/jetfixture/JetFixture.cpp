#include "JetFixture.h"

#include "platform/TextCodec.h"

#include <QDate>

#include <utility>
#include <vector>

namespace JetFixture {

namespace {

// mdbtools' type numbers.
constexpr char TypeInt = 0x03;
constexpr char TypeLong = 0x04;
constexpr char TypeText = 0x0A;
constexpr char TypeOle = 0x0B;
constexpr char TypeMemo = 0x0C;

struct Format {
    bool jet3;
    int page; // page size
    int rowCount; // offset of a data page's row count; the row offsets follow it
    int tdefColumns; // where a definition's index entries, then columns, begin
    int realIndexEntry;
    int columnEntry;
};

const Format Jet3Format { true, 2048, 0x08, 43, 8, 18 };
const Format Jet4Format { false, 4096, 0x0C, 63, 12, 25 };

void put16(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}
void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void add8(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
}
void add16(QByteArray &b, int v)
{
    add8(b, v);
    add8(b, v >> 8);
}
void add32(QByteArray &b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        add8(b, int(v >> (8 * i)));
}

QByteArray ucs2(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        add16(out, c.unicode());
    return out;
}

// A value as a Jet 4 text column keeps it: the compressed form (0xFF 0xFE, then one byte a
// character) where every character fits in a byte that is not 0, else plain UCS-2.
QByteArray jet4Text(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    bool compressible = !text.isEmpty();
    for (const QChar c : text)
        compressible = compressible && c.unicode() > 0 && c.unicode() < 0x100;
    if (!compressible)
        return ucs2(text);
    QByteArray out("\xFF\xFE");
    for (const QChar c : text)
        add8(out, c.unicode());
    return out;
}

QByteArray stored(const Format &f, const QByteArray &value)
{
    return f.jet3 ? value : jet4Text(value);
}

QByteArray nameBytes(const Format &f, const QString &name)
{
    return f.jet3 ? name.toLatin1() : ucs2(name);
}

void addName(const Format &f, QByteArray &b, const QString &name)
{
    const QByteArray bytes = nameBytes(f, name);
    if (f.jet3)
        add8(b, int(bytes.size()));
    else
        add16(b, int(bytes.size()));
    b += bytes;
}

// The header page's encrypted part: RC4 with the fixed key every Jet file uses.
void rc4(QByteArray &b, int from, int size)
{
    const unsigned char key[4] = { 0xC7, 0xDA, 0x39, 0x6B };
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % 4]) & 0xFF;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < size; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        b[from + n] = char(static_cast<unsigned char>(b[from + n]) ^ s[(s[i] + s[j]) & 0xFF]);
    }
}

QByteArray headerPage(const Format &f)
{
    QByteArray p(f.page, '\0');
    p.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    p[0x14] = f.jet3 ? 0x00 : 0x01;
    if (f.jet3) {
        put16(p, 0x3A, 0x0411); // sort order: Japanese
        put16(p, 0x3C, 932); // the code page of the file's text
    } else {
        put16(p, 0x3C, 1200);
        put16(p, 0x6E, 0x0409);
    }
    // The database key at 0x3E stays 0: the pages are not encoded.
    rc4(p, 0x18, f.jet3 ? 126 : 128);
    return p;
}

// A data page (or, with lval, a long-value page) holding rows, the first at the page's end.
QByteArray dataPage(const Format &f, quint32 tdef, const QList<QByteArray> &rows, bool lval = false)
{
    QByteArray p(f.page, '\0');
    p[0] = 0x01;
    p[1] = 0x01;
    if (lval)
        p.replace(4, 4, "LVAL");
    else
        put32(p, 4, tdef);
    put16(p, f.rowCount, int(rows.size()));
    int end = f.page;
    for (int i = 0; i < rows.size(); ++i) {
        const int start = end - int(rows[i].size());
        p.replace(start, rows[i].size(), rows[i]);
        put16(p, f.rowCount + 2 + 2 * i, start);
        end = start;
    }
    put16(p, 2, end - (f.rowCount + 2 + 2 * int(rows.size())));
    return p;
}

// One row: the column count, the fixed columns, the variable ones, then (reading back from the
// end) the null mask, the variable column count, their offsets and the end of their data.
QByteArray row(const Format &f, int columns, const QByteArray &fixed,
    const QList<std::optional<QByteArray>> &vars, const QList<bool> &present)
{
    QByteArray r;
    if (f.jet3)
        add8(r, columns);
    else
        add16(r, columns);
    r += fixed;
    QList<int> offsets;
    for (const std::optional<QByteArray> &v : vars) {
        offsets.append(int(r.size()));
        if (v)
            r += *v;
    }
    const int eod = int(r.size());
    auto addOffset = [&](int v) { f.jet3 ? add8(r, v) : add16(r, v); };
    addOffset(eod);
    for (qsizetype i = offsets.size() - 1; i >= 0; --i)
        addOffset(offsets[i]);
    addOffset(int(vars.size()));
    QByteArray mask((columns + 7) / 8, '\0');
    for (int c = 0; c < columns; ++c) {
        if (present[c])
            mask[c / 8] = char(mask[c / 8] | (1 << (c % 8)));
    }
    r += mask;
    return r;
}

struct Column {
    QString name;
    char type;
    int size;
    bool fixed;
    int fixedOffset;
    int varIndex;
};

struct Definition {
    QString table;
    bool system;
    QList<Column> columns;
    quint32 rows;
    quint32 usedMap; // page << 8 | row of its usage map
    quint32 freeMap;
    bool index; // NewIndex, unique on column 0, its leaf at indexPage
    quint32 indexPage;
};

QByteArray tdefPage(const Format &f, const Definition &d)
{
    QByteArray p(f.page, '\0');
    p[0] = 0x02;
    p[1] = 0x01;
    if (f.jet3)
        p.replace(2, 2, "VC");
    int vars = 0;
    for (const Column &c : d.columns)
        vars += c.fixed ? 0 : 1;
    const int realIdx = d.index ? 1 : 0;
    const int base = f.jet3 ? 0 : 20; // where Jet 4's longer block has the same fields
    put32(p, f.jet3 ? 12 : 16, d.rows);
    p[20 + base] = d.system ? 0x53 : 0x4E;
    put16(p, 21 + base, int(d.columns.size()));
    put16(p, 23 + base, vars);
    put16(p, 25 + base, int(d.columns.size()));
    put32(p, 27 + base, realIdx);
    put32(p, 31 + base, realIdx);
    put32(p, 35 + base, d.usedMap);
    put32(p, 39 + base, d.freeMap);

    QByteArray b;
    for (int i = 0; i < realIdx; ++i) {
        add32(b, 0);
        add32(b, d.rows);
        if (!f.jet3)
            add32(b, 0);
    }
    for (int i = 0; i < d.columns.size(); ++i) {
        const Column &c = d.columns[i];
        const bool text = c.type == TypeText || c.type == TypeMemo;
        QByteArray e(f.columnEntry, '\0');
        e[0] = c.type;
        if (f.jet3) {
            put16(e, 1, i);
            put16(e, 3, c.varIndex);
            put16(e, 5, i);
            if (text) {
                put16(e, 7, 0x0411);
                put16(e, 9, 932);
            }
            e[13] = char(c.fixed ? 0x03 : 0x02);
            put16(e, 14, c.fixedOffset);
            put16(e, 16, c.size);
        } else {
            put16(e, 5, i);
            put16(e, 7, c.varIndex);
            put16(e, 9, i);
            if (text)
                put16(e, 11, 0x0409);
            e[15] = char(c.fixed ? 0x03 : 0x02);
            e[16] = text ? 0x01 : 0x00; // compressed unicode allowed
            put16(e, 21, c.fixedOffset);
            put16(e, 23, c.size);
        }
        b += e;
    }
    for (const Column &c : d.columns)
        addName(f, b, c.name);
    if (d.index) {
        QByteArray e;
        if (!f.jet3)
            add32(e, 0);
        add16(e, 0); // column 0, ascending
        add8(e, 1);
        for (int i = 1; i < 10; ++i) {
            add16(e, 0xFFFF);
            add8(e, 0);
        }
        add32(e, 0); // the index's own usage map: none
        add32(e, d.indexPage);
        if (f.jet3) {
            add8(e, 0x01); // unique
        } else {
            // The notes place the flags right after the first page, mdbtools reads them four
            // bytes later; the bytes between are unknown, so both carry them.
            add8(e, 0x01);
            add8(e, 0);
            add8(e, 0);
            add8(e, 0);
            add8(e, 0x01);
            for (int i = 0; i < 5; ++i)
                add8(e, 0);
        }
        b += e;
        QByteArray l;
        if (!f.jet3)
            add32(l, 0);
        add32(l, 0); // index number
        add32(l, 0); // its entry among the index column lists
        add8(l, 0);
        add32(l, 0xFFFFFFFF); // not a foreign key
        add32(l, 0);
        add8(l, 0);
        add8(l, 0);
        add8(l, 0); // a plain index, not the primary key
        if (!f.jet3)
            add32(l, 0);
        b += l;
        addName(f, b, QStringLiteral("NewIndex"));
    }
    add16(b, 0xFFFF);
    const int end = f.tdefColumns + int(b.size());
    Q_ASSERT(end <= f.page);
    p.replace(f.tdefColumns, b.size(), b);
    put32(p, 8, quint32(end - 8));
    if (!f.jet3)
        put16(p, 2, f.page - end - 8);
    return p;
}

QByteArray emptyLeafPage(const Format &f, quint32 tdef)
{
    QByteArray p(f.page, '\0');
    p[0] = 0x04;
    p[1] = 0x01;
    const int firstEntry = f.jet3 ? 0xF8 : 0x1E0;
    put16(p, 2, f.page - firstEntry);
    put32(p, 4, tdef);
    return p;
}

QByteArray usageMap(const Format &f, const QList<quint32> &pages)
{
    QByteArray m;
    add8(m, 0);
    add32(m, 0);
    int bytes = f.jet3 ? 128 : 64;
    for (quint32 page : pages)
        bytes = qMax(bytes, int(page / 8) + 1);
    QByteArray bits(bytes, '\0');
    for (quint32 page : pages)
        bits[page / 8] = char(bits[page / 8] | (1 << (page % 8)));
    return m + bits;
}

QByteArray fixedLong(quint32 v)
{
    QByteArray b;
    add32(b, v);
    return b;
}

} // namespace

QByteArray monthFile(Version version, const QList<Row> &rows)
{
    const Format &f = version == Version::Jet3 ? Jet3Format : Jet4Format;
    // Pages: 0 header, 1 usage maps, 2 MSysObjects' definition, 3 its rows, 4 nikki's
    // definition, 5 NewIndex's leaf, then long values, then nikki's data pages.
    constexpr quint32 MapsPage = 1, CatalogTdef = 2, CatalogData = 3, NikkiTdef = 4, IndexPage = 5;
    QList<QByteArray> lvalPages;
    const quint32 firstLval = 6;
    const int lvalRoom = f.page - (f.rowCount + 4); // one row a page

    // Each row's bytes, its memo stored where it fits: in the row, on one long-value page, or
    // on a chain of them.
    QList<QByteArray> dataRows;
    for (const Row &r : rows) {
        QList<std::optional<QByteArray>> vars;
        vars.append(r.ymd ? std::optional<QByteArray>(stored(f, *r.ymd)) : std::nullopt);
        std::optional<QByteArray> memo;
        if (r.bunsho) {
            const QByteArray text = stored(f, *r.bunsho);
            const int len = int(text.size());
            QByteArray header(12, '\0');
            const int rowWithout = (f.jet3 ? 1 + 1 + 2 + 1 + 1 : 2 + 2 + 4 + 2 + 1)
                + int(vars.first().value_or(QByteArray()).size()) + 12;
            if (rowWithout + len <= (f.jet3 ? 255 : 1500)) {
                put32(header, 0, quint32(len) | 0x80000000u);
                memo = header + text;
            } else if (len <= lvalRoom) {
                const quint32 page = firstLval + quint32(lvalPages.size());
                lvalPages.append(dataPage(f, 0, { text }, true));
                put32(header, 0, quint32(len) | 0x40000000u);
                put32(header, 4, page << 8);
                memo = header;
            } else {
                const int chunk = lvalRoom - 4;
                const quint32 first = firstLval + quint32(lvalPages.size());
                for (int at = 0; at < len; at += chunk) {
                    const bool last = at + chunk >= len;
                    const quint32 next
                        = last ? 0 : (firstLval + quint32(lvalPages.size()) + 1) << 8;
                    lvalPages.append(
                        dataPage(f, 0, { fixedLong(next) + text.mid(at, chunk) }, true));
                }
                put32(header, 0, quint32(len));
                put32(header, 4, first << 8);
                memo = header;
            }
        }
        vars.append(memo);
        dataRows.append(row(f, 2, {}, vars, { r.ymd.has_value(), r.bunsho.has_value() }));
    }

    QList<QByteArray> dataPages;
    QList<QByteArray> pending;
    int used = f.rowCount + 2;
    for (const QByteArray &r : dataRows) {
        if (!pending.isEmpty() && used + r.size() + 2 > f.page) {
            dataPages.append(dataPage(f, NikkiTdef, pending));
            pending.clear();
            used = f.rowCount + 2;
        }
        pending.append(r);
        used += int(r.size()) + 2;
    }
    if (!pending.isEmpty())
        dataPages.append(dataPage(f, NikkiTdef, pending));
    const quint32 firstData = firstLval + quint32(lvalPages.size());
    QList<quint32> nikkiPages;
    for (int i = 0; i < dataPages.size(); ++i)
        nikkiPages.append(firstData + quint32(i));

    // The catalog: MSysObjects itself, and nikki.
    const QList<Column> catalogColumns {
        { QStringLiteral("Id"), TypeLong, 4, true, 0, 0 },
        { QStringLiteral("ParentId"), TypeLong, 4, true, 4, 0 },
        { QStringLiteral("Name"), TypeText, f.jet3 ? 255 : 510, false, 0, 0 },
        { QStringLiteral("Type"), TypeInt, 2, true, 8, 0 },
        { QStringLiteral("Flags"), TypeLong, 4, true, 10, 0 },
        { QStringLiteral("LvProp"), TypeOle, 0, false, 0, 1 },
    };
    auto catalogRow = [&](quint32 id, const QString &name, quint32 flags) {
        QByteArray fixed = fixedLong(id) + fixedLong(0x0F000001); // parent: the Tables container
        add16(fixed, 1); // a table
        add32(fixed, flags);
        return row(f, 6, fixed, { stored(f, name.toUtf8()), std::nullopt },
            { true, true, true, true, true, false });
    };
    const QByteArray catalogData = dataPage(f, CatalogTdef,
        { catalogRow(CatalogTdef, QStringLiteral("MSysObjects"), 0x80000002u),
            catalogRow(NikkiTdef, QStringLiteral("nikki"), 0) });

    const QByteArray maps = dataPage(f, 0,
        { usageMap(f, { CatalogData }), usageMap(f, {}), usageMap(f, nikkiPages),
            usageMap(f, {}) });

    const Definition catalog { QStringLiteral("MSysObjects"), true, catalogColumns, 2,
        MapsPage << 8 | 0, MapsPage << 8 | 1, false, 0 };
    const Definition nikki { QStringLiteral("nikki"), false,
        { { QStringLiteral("ymd"), TypeText, f.jet3 ? 50 : 100, false, 0, 0 },
            { QStringLiteral("bunsho"), TypeMemo, 0, false, 0, 1 } },
        quint32(rows.size()), MapsPage << 8 | 2, MapsPage << 8 | 3, true, IndexPage };

    QByteArray file = headerPage(f) + maps + tdefPage(f, catalog) + catalogData + tdefPage(f, nikki)
        + emptyLeafPage(f, NikkiTdef);
    for (const QByteArray &p : lvalPages)
        file += p;
    for (const QByteArray &p : dataPages)
        file += p;
    return file;
}

QList<Row> rowsOf(Version version, int year, int month, const QList<QString> &texts)
{
    QList<Row> rows;
    for (int i = 0; i < texts.size(); ++i) {
        const QString key = QDate(year, month, i + 1).toString(QStringLiteral("yyyy/MM/dd"));
        Row r;
        r.ymd = key.toUtf8();
        // Jet 3 in code page 932 by the system's own tables (ICU's on Linux, the code page's
        // on Windows, where Qt has no converter of its own for it).
        r.bunsho = version == Version::Jet3 ? TextCodec::encodePart(texts[i], TextEncoding::Cp932)
                                            : texts[i].toUtf8();
        rows.append(r);
    }
    return rows;
}

} // namespace JetFixture

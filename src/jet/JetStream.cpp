#include "jet/JetStream.h"

#include "platform/TextCodec.h"

namespace {

constexpr char Magic[] = "LKJR\x01";
constexpr int MagicSize = 5;

// Reads the stream front to back; any read past its end marks it bad.
class Reader {
public:
    explicit Reader(const QByteArray &bytes)
        : bytes_(bytes)
    {
    }

    bool atEnd() const { return pos_ == bytes_.size(); }
    bool bad() const { return bad_; }
    qsizetype left() const { return bytes_.size() - pos_; }

    quint32 u32()
    {
        if (left() < 4) {
            bad_ = true;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value |= quint32(static_cast<unsigned char>(bytes_.at(pos_ + i))) << (8 * i);
        pos_ += 4;
        return value;
    }
    unsigned char u8()
    {
        if (left() < 1) {
            bad_ = true;
            return 0;
        }
        return static_cast<unsigned char>(bytes_.at(pos_++));
    }
    QByteArray bytes(quint32 size)
    {
        if (quint64(left()) < size) {
            bad_ = true;
            return {};
        }
        const QByteArray part = bytes_.mid(pos_, size);
        pos_ += size;
        return part;
    }
    QByteArray sized() { return bytes(u32()); }

private:
    const QByteArray &bytes_;
    qsizetype pos_ = 0;
    bool bad_ = false;
};

JetResult<JetContents> bad(const QString &what)
{
    return { std::nullopt,
        { JetFailure::Kind::BadOutput,
            QStringLiteral("読み取り用のプログラムの出力が正しくありません（%1）。").arg(what) } };
}

// The helper's own words, shown only as far as they are plain printable ASCII.
QString detailOf(const QByteArray &bytes)
{
    QString detail;
    for (const char c : bytes.left(200)) {
        if (c < 0x20 || c > 0x7E)
            return {};
        detail += QLatin1Char(c);
    }
    return detail;
}

JetFailure failureOf(unsigned char kind, const QByteArray &detailBytes)
{
    const QString detail = detailOf(detailBytes);
    const QString withDetail = detail.isEmpty() ? QString() : QStringLiteral("（%1）").arg(detail);
    switch (kind) {
    case 1:
        return { JetFailure::Kind::NotJet,
            QStringLiteral("Jet 3 または Jet 4 のデータベースではありません。") };
    case 2:
        return { JetFailure::Kind::Unreadable,
            QStringLiteral("データベースとして開けません%1。").arg(withDetail) };
    case 3:
        return { JetFailure::Kind::NoMonthTable,
            QStringLiteral("日記の表 nikki（ymd と bunsho）がありません。") };
    case 4:
        return { JetFailure::Kind::Damaged,
            QStringLiteral("壊れているため読み取れません%1。").arg(withDetail) };
    default:
        return { JetFailure::Kind::BadOutput,
            QStringLiteral("読み取り用のプログラムの出力が正しくありません（失敗の種類）。") };
    }
}

} // namespace

QString JetContents::text(const QByteArray &bytes) const
{
    if (version == JetVersion::Jet3)
        return TextCodec::decode(bytes, TextEncoding::Cp932);
    return QString::fromUtf8(bytes);
}

namespace JetStream {

JetResult<JetContents> parse(const QByteArray &stream)
{
    if (!stream.startsWith(QByteArray(Magic, MagicSize)))
        return bad(QStringLiteral("先頭"));
    Reader all(stream);
    all.bytes(MagicSize);

    JetContents contents;
    JetTable *table = nullptr; // the table being read, between 'T' and 'E'
    bool columnsSeen = false;
    int tables = 0;
    while (true) {
        if (all.atEnd())
            return bad(QStringLiteral("途中で終わっています"));
        const char tag = static_cast<char>(all.u8());
        QByteArray payload = all.sized();
        if (all.bad())
            return bad(QStringLiteral("長さ"));
        Reader record(payload);

        if (contents.version == JetVersion::None && tag != 'V' && tag != 'X')
            return bad(QStringLiteral("版がありません"));
        switch (tag) {
        case 'V': {
            if (contents.version != JetVersion::None || payload.size() != 1)
                return bad(QStringLiteral("版"));
            const unsigned char version = record.u8();
            if (version != 3 && version != 4)
                return bad(QStringLiteral("版"));
            contents.version = version == 3 ? JetVersion::Jet3 : JetVersion::Jet4;
            continue;
        }
        case 'X': {
            if (!all.atEnd() || payload.isEmpty())
                return bad(QStringLiteral("失敗の後"));
            const unsigned char kind = record.u8();
            return { std::nullopt, failureOf(kind, payload.mid(1)) };
        }
        case 'T':
            if (table)
                return bad(QStringLiteral("表の中の表"));
            contents.tables.append(JetTable { payload, {}, {}, {} });
            table = &contents.tables.last();
            columnsSeen = false;
            continue;
        case 'C': {
            if (!table || columnsSeen)
                return bad(QStringLiteral("列"));
            const quint32 count = record.u32();
            if (count == 0 || count > 4096)
                return bad(QStringLiteral("列の数"));
            for (quint32 i = 0; i < count; ++i) {
                table->columns.append(record.sized());
                table->types.append(record.u8());
            }
            if (record.bad() || !record.atEnd())
                return bad(QStringLiteral("列"));
            columnsSeen = true;
            continue;
        }
        case 'R': {
            if (!table || !columnsSeen)
                return bad(QStringLiteral("行"));
            QList<JetValue> row;
            row.reserve(table->columns.size());
            for (qsizetype i = 0; i < table->columns.size(); ++i) {
                JetValue value;
                switch (record.u8()) {
                case 0:
                    value.state = JetValue::State::Null;
                    break;
                case 1:
                    value.state = JetValue::State::Value;
                    value.bytes = record.sized();
                    break;
                case 2:
                    value.state = JetValue::State::NotRead;
                    break;
                default:
                    return bad(QStringLiteral("行"));
                }
                row.append(value);
            }
            if (record.bad() || !record.atEnd())
                return bad(QStringLiteral("行"));
            table->rows.append(row);
            continue;
        }
        case 'E': {
            const quint32 rows = record.u32();
            if (!table || !columnsSeen || record.bad() || !record.atEnd()
                || rows != quint32(table->rows.size()))
                return bad(QStringLiteral("表の終わり"));
            table = nullptr;
            ++tables;
            continue;
        }
        case 'Z': {
            const quint32 count = record.u32();
            if (table || record.bad() || !record.atEnd() || !all.atEnd()
                || count != quint32(tables))
                return bad(QStringLiteral("終わり"));
            return { contents, {} };
        }
        default:
            return bad(QStringLiteral("不明な記録"));
        }
    }
}

} // namespace JetStream

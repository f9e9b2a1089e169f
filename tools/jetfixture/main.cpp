// Writes sample Jet month files (a Jet 3 one in code page 932 and a Jet 4 one), with the texts
// they hold as a JSON file beside them, so that other readers can be checked against them.
#include "JetFixture.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Short, empty, missing, long (one long-value page) and very long (a chain of them) memos, and
// text in Japanese, half-width katakana and ASCII.
QList<JetFixture::Row> sampleRows(JetFixture::Version version)
{
    QList<QString> texts { QStringLiteral("今日は晴れ。散歩に出た。"), QStringLiteral("ﾈｺがきた"),
        QStringLiteral("plain ASCII line\r\nsecond line"), QString(),
        QStringLiteral("長い日記。").repeated(300),
        QStringLiteral("とても長い日記。").repeated(1500), QStringLiteral("①～③ と ￢ と 髙") };
    QList<JetFixture::Row> rows = JetFixture::rowsOf(version, 2003, 4, texts);
    rows[3].bunsho.reset(); // a NULL memo
    JetFixture::Row empty;
    empty.ymd = QByteArrayLiteral("2003/04/20");
    empty.bunsho = QByteArray();
    rows.append(empty);
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3 || (qstrcmp(argv[1], "jet3") != 0 && qstrcmp(argv[1], "jet4") != 0)) {
        std::fputs("usage: larkpage_jetfixture_tool jet3|jet4 OUT.mdb\n", stderr);
        return 2;
    }
    const auto version
        = qstrcmp(argv[1], "jet3") == 0 ? JetFixture::Version::Jet3 : JetFixture::Version::Jet4;
    const QList<JetFixture::Row> rows = sampleRows(version);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(JetFixture::monthFile(version, rows)) < 0)
        return 1;
    out.close();

    QJsonArray expected;
    for (const JetFixture::Row &r : rows) {
        QJsonObject o;
        o[QStringLiteral("ymd")] = QString::fromUtf8(*r.ymd);
        // The bytes as stored, for readers that take Jet 3 text in another code page.
        if (version == JetFixture::Version::Jet3 && r.bunsho)
            o[QStringLiteral("bunshoBytes")] = QString::fromLatin1(r.bunsho->toHex());
        if (r.bunsho)
            o[QStringLiteral("bunsho")] = version == JetFixture::Version::Jet3
                ? TextCodec::decode(*r.bunsho, TextEncoding::Cp932)
                : QString::fromUtf8(*r.bunsho);
        else
            o[QStringLiteral("bunsho")] = QJsonValue::Null;
        expected.append(o);
    }
    QFile json(out.fileName() + QStringLiteral(".json"));
    if (!json.open(QIODevice::WriteOnly)
        || json.write(QJsonDocument(expected).toJson(QJsonDocument::Compact)) < 0)
        return 1;
    return 0;
}

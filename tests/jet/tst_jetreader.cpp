#include "JetFixture.h"
#include "jet/JetReader.h"
#include "jet/JetStream.h"
#include "platform/TextCodec.h"
#include "storage/JetFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Version = JetFixture::Version;
using Kind = JetFailure::Kind;

// Jet 3 fixtures take text as the bytes that go into the file, so it is encoded here; Jet 4 ones
// are given UTF-8.
QByteArray sjis(const QString &text)
{
    return TextCodec::encodePart(text, TextEncoding::Cp932);
}

// Without a value in bunsho the memo is NULL in the file, which is not the same as an empty one.
JetFixture::Row row(const QByteArray &ymd, const std::optional<QByteArray> &bunsho)
{
    return { ymd, bunsho };
}

// Short, empty, NULL and long memos: in the row, on one long-value page, on a chain of them.
QList<JetFixture::Row> sampleRows(Version version, QList<std::optional<QString>> &texts)
{
    // The caller gets the texts back to compare with what is read; text i is the day i + 1. The
    // two long ones have 5 × 300 = 1500 and 8 × 1500 = 12000 characters, which makes 3000 and
    // 24000 bytes in code page 932. The empty text and the NULL stand side by side because they
    // must not be read as the same.
    texts = { QStringLiteral("今日は晴れ。散歩に出た。"), QStringLiteral("ﾈｺがきた"), QString(""),
        std::nullopt, QStringLiteral("長い日記。").repeated(300),
        QStringLiteral("とても長い日記。").repeated(1500), QStringLiteral("plain\r\nASCII") };
    QList<JetFixture::Row> rows;
    for (int i = 0; i < texts.size(); ++i) {
        std::optional<QByteArray> bytes;
        // A NULL text leaves bytes without a value, so it reaches the fixture as NULL and not as
        // empty bytes.
        if (texts[i])
            bytes = version == Version::Jet3 ? sjis(*texts[i]) : texts[i]->toUtf8();
        // The day is padded to two digits: i = 0 gives 2003/04/01.
        rows.append(
            row(QStringLiteral("2003/04/%1").arg(i + 1, 2, 10, QLatin1Char('0')).toUtf8(), bytes));
    }
    return rows;
}

// One framed stream as the helper writes it: magic, then records.
QByteArray record(char tag, const QByteArray &payload)
{
    // A record is one tag byte, the payload's length as four bytes with the lowest first, then the
    // payload. record('V', "\x04") gives 56 01 00 00 00 04. A plain literal ends at its first zero
    // byte, so payloads that contain one are passed as a QByteArray with an explicit length.
    QByteArray r(1, tag);
    const quint32 n = quint32(payload.size());
    for (int i = 0; i < 4; ++i)
        r.append(char((n >> (8 * i)) & 0xFF));
    return r + payload;
}
// The same byte order as a record's length: 300 gives 2C 01 00 00.
QByteArray u32(quint32 n)
{
    QByteArray r;
    for (int i = 0; i < 4; ++i)
        r.append(char((n >> (8 * i)) & 0xFF));
    return r;
}
// Names and values inside a payload carry their own length, so they may hold any byte, zero
// included.
QByteArray sized(const QByteArray &b)
{
    return u32(quint32(b.size())) + b;
}

// The smallest whole stream with a table in it, 88 bytes: V the version, T the table's name, C the
// number of columns with each one's name and type byte, R one row, E the number of rows, Z the
// number of tables. In a row each field begins with a state byte: 1 is followed by a sized value,
// 0 is NULL and has nothing after it. E and Z repeat what was sent, so that a lost record is
// noticed.
QByteArray goodStream()
{
    return QByteArray("LKJR\x01", 5) + record('V', "\x04") + record('T', "nikki")
        + record('C', u32(2) + sized("ymd") + '\x0a' + sized("bunsho") + '\x0c')
        + record('R', QByteArray("\x01", 1) + sized("2003/04/01") + QByteArray("\x00", 1))
        + record('E', u32(1)) + record('Z', u32(1));
}

// Empty when the program is not on the search path, which the caller takes as its reason to skip.
QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// mdb-export's rows of a table: fields split on unit separators, rows on record separators,
// Jet 3 text as ISO-8859-1 so that each byte of the file comes back as one character.
QList<QList<QByteArray>> exported(const QString &file, const QString &table)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("ISO-8859-1"));
    process.setProcessEnvironment(env);
    // No header line (-H) and no quotes (-Q), so that the output is nothing but values and needs
    // no unescaping. Control characters as separators keep commas and line breaks inside a memo
    // from splitting it. Both date formats are fixed to the form in which the helper's values are
    // compared.
    process.start(tool(QStringLiteral("mdb-export")),
        { QStringLiteral("-H"), QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("\x1f"),
            QStringLiteral("-R"), QStringLiteral("\x1e"), QStringLiteral("-D"),
            QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-T"),
            QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("strip"),
            file, table });
    // The result is not looked at here: rows that did not arrive within the minute show in the
    // caller's comparison of row counts.
    process.waitForFinished(60000);
    QList<QList<QByteArray>> rows;
    const QByteArray all = process.readAllStandardOutput();
    // A separator follows the last row too, so the split ends with an empty piece that is no row.
    for (const QByteArray &line : all.split('\x1e')) {
        if (!line.isEmpty())
            rows.append(line.split('\x1f'));
    }
    return rows;
}

} // namespace

// Reading Jet databases through the helper: what it gives for real engine-made files and for
// the fixture maker's month files, and what the diary gets when a file or the helper fails.
class tst_jetreader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionOfHeader_data();
    void versionOfHeader();
    void streamParsed();
    void streamRejected_data();
    void streamRejected();
    void readsMonthFile_data();
    void readsMonthFile();
    void jet3OddBytesCarried();
    void realFilesReadWhole_data();
    void realFilesReadWhole();
    void brokenFilesFail_data();
    void brokenFilesFail();
    void fuzzFindingsReadSafely_data();
    void fuzzFindingsReadSafely();
    void helperEndsAreFailures_data();
    void helperEndsAreFailures();

private:
    // Shared by the tests and removed with the object. A data row writes over the file that the
    // row before it left under the same name.
    QTemporaryDir dir_;
    JetReader reader_ { QStringLiteral(LARKPAGE_JETREAD) };
};

void tst_jetreader::versionOfHeader_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<JetVersion>("version");
    // Four bytes, the 15 letters of the signature and a zero make 20, so the version is the byte
    // at offset 20. The rows add it: 0 is Jet 3, 1 is Jet 4, and the 2 of a later engine is not
    // taken as Jet although the signature matches.
    const QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    QTest::newRow("jet3") << jet + QByteArray("\x00\x00", 2) << JetVersion::Jet3;
    QTest::newRow("jet4") << jet + QByteArray("\x01\x00", 2) << JetVersion::Jet4;
    QTest::newRow("ace 2007") << jet + QByteArray("\x02\x00", 2) << JetVersion::None;
    QTest::newRow("ace signature")
        << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00\x02\x00", 22) << JetVersion::None;
    QTest::newRow("sqlite") << QByteArray("SQLite format 3\x00\x10\x00\x01\x01\x00\x40", 22)
                            << JetVersion::None;
    // Exactly the 20 bytes with nothing after them: a full signature is not enough without the
    // version byte.
    QTest::newRow("cut before version") << jet << JetVersion::None;
    QTest::newRow("empty") << QByteArray() << JetVersion::None;
}

void tst_jetreader::versionOfHeader()
{
    QFETCH(QByteArray, header);
    QFETCH(JetVersion, version);
    QCOMPARE(JetFile::versionOfHeader(header), version);
    const QString path = dir_.filePath(QStringLiteral("header.mdb"));
    // The same bytes once more as a file, so that reading a header from disk, even a short or
    // empty one, gives the same answer as the bytes alone.
    TestFiles::write(path, header);
    QCOMPARE(JetFile::versionOf(path), version);
}

void tst_jetreader::streamParsed()
{
    const JetResult<JetContents> parsed = JetStream::parse(goodStream());
    QVERIFY2(parsed.value, qPrintable(parsed.failure.reason));
    QCOMPARE(parsed.value->version, JetVersion::Jet4);
    QCOMPARE(parsed.value->tables.size(), 1);
    const JetTable &table = parsed.value->tables.first();
    QCOMPARE(table.name, QByteArray("nikki"));
    QCOMPARE(table.columns, (QList<QByteArray> { "ymd", "bunsho" }));
    QCOMPARE(table.rows.size(), 1);
    QCOMPARE(table.rows[0][0].bytes, QByteArray("2003/04/01"));
    // NULL is a state of its own; the bytes alone would not tell it from an empty value.
    QCOMPARE(table.rows[0][1].state, JetValue::State::Null);
}

void tst_jetreader::streamRejected_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<JetFailure::Kind>("kind");
    const QByteArray good = goodStream();
    const QByteArray head("LKJR\x01", 5);
    QTest::newRow("empty") << QByteArray() << Kind::BadOutput;
    QTest::newRow("other magic") << QByteArray("LKJR\x02") + good.mid(5) << Kind::BadOutput;
    // The cuts fall at different depths. 6 leaves only the tag of V after the five magic bytes; 12
    // leaves only the tag of T, since V ends at 11; 30 ends inside C, after its column count; the
    // last one, 87 of 88, takes one byte off the final count.
    for (int cut : { 6, 12, 30, int(good.size()) - 1 })
        QTest::addRow("cut at %d", cut) << good.left(cut) << Kind::BadOutput;
    QTest::newRow("bytes after the end") << good + "x" << Kind::BadOutput;
    // The length says 2147483647 and one byte follows. Added to a position in an int it would
    // overflow, so it has to be held against what is left of the stream.
    QTest::newRow("length past the end")
        << head + QByteArray("V\xff\xff\xff\x7f\x04", 6) << Kind::BadOutput;
    QTest::newRow("no version") << head + record('T', "nikki") << Kind::BadOutput;
    QTest::newRow("version 5") << head + record('V', "\x05") + record('Z', u32(0))
                               << Kind::BadOutput;
    QTest::newRow("row before columns")
        << head + record('V', "\x03") + record('T', "t") + record('R', "") << Kind::BadOutput;
    // Two columns are declared, but the row has one state byte: the first field is NULL and
    // nothing is there for the second.
    QTest::newRow("row short of a field") << head + record('V', "\x03") + record('T', "t")
            + record('C', u32(2) + sized("a") + '\x0a' + sized("b") + '\x0a')
            + record('R', QByteArray("\x00", 1)) + record('E', u32(1))
            + record('Z', u32(1)) << Kind::BadOutput;
    // The value claims 9 bytes where 2 are left in its record. The records that follow would
    // supply enough bytes, but a field must not reach past its own row.
    QTest::newRow("field longer than its row") << head + record('V', "\x03") + record('T', "t")
            + record('C', u32(1) + sized("a") + '\x0a')
            + record('R', QByteArray("\x01", 1) + u32(9) + "ab") + record('E', u32(1))
            + record('Z', u32(1)) << Kind::BadOutput;
    // No row was sent and E says 3. Without this check a month would come out short and look
    // whole.
    QTest::newRow("row count differs") << head + record('V', "\x03") + record('T', "t")
            + record('C', u32(1) + sized("a") + '\x0a') + record('E', u32(3))
            + record('Z', u32(1)) << Kind::BadOutput;
    QTest::newRow("table count differs")
        << head + record('V', "\x03") + record('Z', u32(2)) << Kind::BadOutput;
    // Z comes while the table still lacks its E, so the table is not counted and its rows cannot
    // be checked.
    QTest::newRow("table left open") << head + record('V', "\x03") + record('T', "t")
            + record('C', u32(1) + sized("a") + '\x0a')
            + record('Z', u32(0)) << Kind::BadOutput;
    QTest::newRow("unknown record")
        << head + record('V', "\x03") + record('Q', "") << Kind::BadOutput;
    // A record X reports a failure and has to be the last: here Z follows it, so the stream is
    // taken as bad output and the reported failure is not used.
    QTest::newRow("failure with data after")
        << head + record('X', "\x02no") + record('Z', u32(0)) << Kind::BadOutput;
    // The first byte of X chooses the kind: 1 not Jet, 3 no month table, 4 damaged. It may come
    // before V, since a file that is not Jet has no version to send, and text may follow the byte,
    // as in the last row.
    QTest::newRow("failure: not jet") << head + record('X', "\x01") << Kind::NotJet;
    QTest::newRow("failure: no month table")
        << head + record('V', "\x03") + record('X', "\x03") << Kind::NoMonthTable;
    QTest::newRow("failure: damaged") << head + record('X', "\x04row") << Kind::Damaged;
}

void tst_jetreader::streamRejected()
{
    QFETCH(QByteArray, stream);
    QFETCH(JetFailure::Kind, kind);
    const JetResult<JetContents> parsed = JetStream::parse(stream);
    // Nothing of what was parsed before the fault is handed out, so a caller cannot take half a
    // stream for a month.
    QVERIFY(!parsed.value);
    QCOMPARE(parsed.failure.kind, kind);
    QVERIFY(!parsed.failure.reason.isEmpty());
}

void tst_jetreader::readsMonthFile_data()
{
    QTest::addColumn<Version>("version");
    QTest::newRow("jet3 code page 932") << Version::Jet3;
    QTest::newRow("jet4 ucs-2") << Version::Jet4;
}

void tst_jetreader::readsMonthFile()
{
    QFETCH(Version, version);
    QList<std::optional<QString>> texts;
    const QList<JetFixture::Row> rows = sampleRows(version, texts);
    const QString path = dir_.filePath(QStringLiteral("200304.mdb"));
    TestFiles::write(path, JetFixture::monthFile(version, rows));

    const JetResult<JetMonth> read = reader_.readMonth(path);
    QVERIFY2(read.value, qPrintable(read.failure.reason));
    QCOMPARE(read.value->version, version == Version::Jet3 ? JetVersion::Jet3 : JetVersion::Jet4);
    QCOMPARE(read.value->rows.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Rows come back in the order in which they were written, so they are compared by index
        // and need no sorting.
        QCOMPARE(read.value->rows[i].ymd, std::optional<QString>(QString::fromUtf8(*rows[i].ymd)));
        // Compared as optionals: the NULL memo must come back without a value and the empty one as
        // an empty text.
        QCOMPARE(read.value->rows[i].bunsho, texts[i]);
    }
}

void tst_jetreader::jet3OddBytesCarried()
{
    // 0x80 and 0xFD have no character in code page 932: carried as U+DC00 + byte, as the
    // program's other code page 932 files are read.
    const QString path = dir_.filePath(QStringLiteral("odd.mdb"));
    TestFiles::write(path,
        JetFixture::monthFile(
            Version::Jet3, { row("2003/04/01", QByteArray("\x82\xa0\x80x\xfd")) }));
    const JetResult<JetMonth> read = reader_.readMonth(path);
    QVERIFY2(read.value, qPrintable(read.failure.reason));
    QCOMPARE(read.value->rows.first().bunsho,
        std::optional<QString>(
            QStringLiteral("あ") + QChar(0xDC80) + QLatin1Char('x') + QChar(0xDCFD)));
}

void tst_jetreader::realFilesReadWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tables");
    QTest::newRow("nwind jet3") << QStringLiteral("nwind.mdb") << 9;
    QTest::newRow("date test jet4") << QStringLiteral("DateTestDatabase.mdb") << 1;
}

void tst_jetreader::realFilesReadWhole()
{
    QFETCH(QString, file);
    QFETCH(int, tables);
    const QString path = QDir(QStringLiteral(LARKPAGE_TESTDATA_JET)).filePath(file);
    // Neither the sample files nor mdb-export need be present on a machine, so their absence skips
    // the test instead of failing it.
    if (!QFileInfo::exists(path))
        QSKIP(qPrintable(QStringLiteral("no test data at %1").arg(path)));
    if (tool(QStringLiteral("mdb-export")).isEmpty())
        QSKIP("mdb-export (Debian: mdbtools) is not installed");

    const JetResult<JetContents> read = reader_.readAll(path);
    QVERIFY2(read.value, qPrintable(read.failure.reason));
    QCOMPARE(read.value->tables.size(), tables);
    int compared = 0;
    for (const JetTable &table : read.value->tables) {
        // Table names are sent as the file's bytes; mdb-export takes them in UTF-8.
        const QString name = read.value->version == JetVersion::Jet3
            ? QString::fromLatin1(table.name)
            : QString::fromUtf8(table.name);
        const QList<QList<QByteArray>> expected = exported(path, name);
        // Checked before the loop, because the loop uses one index for both lists.
        QVERIFY2(table.rows.size() == expected.size(),
            qPrintable(QStringLiteral("%1: %2 rows, mdb-export %3")
                           .arg(name)
                           .arg(table.rows.size())
                           .arg(expected.size())));
        // Every value of the first rows and the last one, against mdb-export's (a NULL is
        // empty there); OLE and binary columns are not compared.
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            // Rows 0 to 24 and the last one: of 100 rows that is 26, and a table of up to 26 rows
            // is compared whole. The last row shows that the reading did not go astray on the way.
            if (r >= 25 && r != table.rows.size() - 1)
                continue;
            QCOMPARE(expected[r].size(), table.columns.size());
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                const JetValue &value = table.rows[r][c];
                if (value.state == JetValue::State::NotRead || table.types[c] == 9
                    || table.types[c] == 11)
                    continue;
                // Brings our value into mdb-export's form. Jet 3 text is the file's own bytes, and
                // mdb-export read them as ISO-8859-1 and wrote UTF-8, so the same step is done
                // here: E9 becomes C3 A9. Other types, and the text of Jet 4, are compared as they
                // are.
                const QByteArray ours = value.state == JetValue::State::Null
                    ? QByteArray()
                    : (read.value->version == JetVersion::Jet3
                                && (table.types[c] == 10 || table.types[c] == 12)
                            ? QString::fromLatin1(value.bytes).toUtf8()
                            : value.bytes);
                QVERIFY2(ours == expected[r][c],
                    qPrintable(QStringLiteral("%1 row %2 column %3: %4 / %5")
                                   .arg(name)
                                   .arg(r)
                                   .arg(QString::fromUtf8(table.columns[c]),
                                       QString::fromUtf8(ours.left(60)),
                                       QString::fromUtf8(expected[r][c].left(60)))));
                ++compared;
            }
        }
    }
    // Guards against passing with nothing compared, as when the tables were empty or all their
    // columns were left out.
    QVERIFY(compared > 0);
}

void tst_jetreader::brokenFilesFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<JetFailure::Kind>("kind");
    const QByteArray good = JetFixture::monthFile(Version::Jet3,
        { row("2003/04/01", sjis(QStringLiteral("一日目"))), row("2003/04/02", QByteArray("x")) });
    const int page = 2048;
    // Puts bytes over a fresh copy of the good file without changing its length, so that the pages
    // keep their places and each row has just its own fault.
    auto patched = [&good](int at, const QByteArray &bytes) {
        QByteArray b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    QTest::newRow("sqlite file") << QByteArray("SQLite format 3\x00", 16) + QByteArray(4080, '\0')
                                 << Kind::NotJet;
    // One page of 2048 bytes: the header says Jet 3, but there is no catalog to open.
    QTest::newRow("header only") << good.left(page) << Kind::Unreadable;
    // The library finds no rows in a cut catalog, so no table nikki either.
    QTest::newRow("cut in the catalog") << good.left(3 * page + 100) << Kind::NoMonthTable;
    QTest::newRow("catalog definition overwritten")
        << patched(2 * page, QByteArray(page, '\x5a')) << Kind::Unreadable;
    // nikki's definition page made a data page.
    QTest::newRow("table definition of another type") << patched(4 * page, "\x01") << Kind::Damaged;
    // nikki's data page: the first row's offset points outside its page.
    QTest::newRow("row outside its page")
        << patched(6 * page + 0x0A, QByteArray("\x00\x09", 2)) << Kind::Damaged;
    // nikki's data page: the row count says more rows than the definition holds.
    QTest::newRow("rows lost") << patched(6 * page + 0x08, QByteArray("\x01\x00", 2))
                               << Kind::Damaged;
    // The search begins at page 3, where the catalog's rows are, and the new name has the same
    // length. The table itself stays whole; only its name is no longer found.
    QTest::newRow("no nikki table")
        << patched(int(good.indexOf("nikki", 3 * page)), QByteArray("nikkx")) << Kind::NoMonthTable;
}

void tst_jetreader::brokenFilesFail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(JetFailure::Kind, kind);
    const QString path = dir_.filePath(QStringLiteral("broken.mdb"));
    TestFiles::write(path, bytes);
    const JetResult<JetMonth> read = reader_.readMonth(path);
    QVERIFY(!read.value);
    QCOMPARE(read.failure.kind, kind);
    QVERIFY(!read.failure.reason.isEmpty());
    // The reader must leave the file as it was, also when it fails, because it may be the only
    // copy of a month.
    QCOMPARE(TestFiles::read(path), bytes);
}

void tst_jetreader::fuzzFindingsReadSafely_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("libraryCrashes");
    // Zeroed row offsets made the library return a text that filled its buffer without an end;
    // the helper read past it. It now ends with a stream (under the sanitizers a read past the
    // buffer ends it as a crash).
    QTest::newRow("row offsets zeroed") << QStringLiteral("row-offsets-zeroed.mdb") << false;
    // A usage map pointing outside the file crashes the library itself (mdb_map_find_next):
    // only the child ends, and the diary gets a failure.
    QTest::newRow("usage map outside the file")
        << QStringLiteral("library-crash-usage-map.mdb") << true;
    // A catalog that makes the library allocate without end (20 GB before the system stopped
    // it): the memory limit ends the child at once.
    QTest::newRow("catalog without end") << QStringLiteral("library-memory-catalog.mdb") << true;
}

void tst_jetreader::fuzzFindingsReadSafely()
{
    QFETCH(QString, file);
    QFETCH(bool, libraryCrashes);
    const QString path = QDir(QStringLiteral(LARKPAGE_TESTS_JET_DATA)).filePath(file);
    const QByteArray before = TestFiles::read(path);
    // An empty result would mean that the sample was not found, and the comparison at the end
    // would then prove nothing.
    QVERIFY(!before.isEmpty());
    // A cap the catalog without end reaches soon also where allocating is slow (Wine), well
    // within the time limit; these small files need far less.
    ChildProcess::Limits limits = JetReader::defaultLimits();
    // 268435456 bytes. Only this reader gets the lower cap; the shared one keeps the default
    // limits.
    limits.memoryBytes = 256 * 1024 * 1024;
    const JetReader reader(QStringLiteral(LARKPAGE_JETREAD), limits);
    const JetResult<JetMonth> month = reader.readMonth(path);
    // Both ways of reading are tried, the month alone and all tables, since either may come upon
    // the broken place.
    const JetResult<JetContents> all = reader.readAll(path);
    if (libraryCrashes) {
        // mdbtools 1.0.0 (Debian 12) crashes on these; 1.0.1 (Debian 13) refuses some of them
        // as damaged. Either way nothing is read and only the helper is affected.
        QVERIFY(!month.value && !all.value);
        QVERIFY2(month.failure.kind == Kind::Crashed || month.failure.kind == Kind::Damaged,
            qUtf8Printable(month.failure.reason));
        QVERIFY2(all.failure.kind == Kind::Crashed || all.failure.kind == Kind::Damaged,
            qUtf8Printable(all.failure.reason));
    } else {
        // Without a crash either outcome is accepted, rows or a failure as damaged, because what
        // can still be read from such a file is not fixed. Any other kind, a crash above all,
        // fails the test.
        QVERIFY2(month.value || month.failure.kind == Kind::Damaged,
            qUtf8Printable(month.failure.reason));
        QVERIFY2(
            all.value || all.failure.kind == Kind::Damaged, qUtf8Printable(all.failure.reason));
    }
    QCOMPARE(TestFiles::read(path), before);
}

void tst_jetreader::helperEndsAreFailures_data()
{
    // How the stand-in helper ends (empty: there is no helper at all).
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<JetFailure::Kind>("kind");
    // Each way of ending has its own kind. A whole stream with a failing exit status is still bad
    // output: the data is not used when the helper itself says that it failed.
    QTest::newRow("hangs") << QByteArray("hangs") << Kind::TimedOut;
    QTest::newRow("crashes") << QByteArray("crashes") << Kind::Crashed;
    QTest::newRow("writes nonsense") << QByteArray("nonsense") << Kind::BadOutput;
    QTest::newRow("stream with a failing status")
        << QByteArray("failing-status") << Kind::BadOutput;
    QTest::newRow("floods its output") << QByteArray("floods") << Kind::TooLarge;
    // Ended by the memory cap, as the system ends a child over it.
    QTest::newRow("allocates without end") << QByteArray("allocates") << Kind::Crashed;
    QTest::newRow("missing") << QByteArray() << Kind::HelperMissing;
}

void tst_jetreader::helperEndsAreFailures()
{
    QFETCH(QByteArray, end);
    QFETCH(JetFailure::Kind, kind);
    const QString helper = end.isEmpty() ? dir_.filePath(QStringLiteral("no-such-helper.exe"))
                                         : QStringLiteral(LARKPAGE_FAKE_JETREAD);
    qputenv("LARKPAGE_FAKE_JETREAD_END", end);
    ChildProcess::Limits limits;
    // Small limits, so that a row ends soon: 1.5 seconds for the helper that hangs, 1 MiB of
    // output for the one that floods, 256 MiB of memory for the one that allocates.
    limits.timeMs = 1500;
    limits.outputBytes = 1024 * 1024;
    limits.memoryBytes = 256 * 1024 * 1024;
    const JetReader reader(helper, limits);
    const QString path = dir_.filePath(QStringLiteral("any.mdb"));
    // A well-formed month without rows, so that the failure can come only from the helper and not
    // from the file.
    TestFiles::write(path, JetFixture::monthFile(Version::Jet4, {}));
    const JetResult<JetMonth> read = reader.readMonth(path);
    // Taken back before the checks, since a QVERIFY that fails returns at once and would leave the
    // variable set for whatever runs next.
    qunsetenv("LARKPAGE_FAKE_JETREAD_END");
    QVERIFY(!read.value);
    QCOMPARE(read.failure.kind, kind);
    QVERIFY(!read.failure.reason.isEmpty());
}

QTEST_GUILESS_MAIN(tst_jetreader)
#include "tst_jetreader.moc"

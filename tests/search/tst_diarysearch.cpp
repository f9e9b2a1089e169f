#include "search/DiarySearch.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace MonthFileTools;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList daysOf(const SearchOutcome &outcome)
{
    QStringList days;
    for (const SearchHit &hit : outcome.hits)
        days.append(hit.day.toString(u"yyyy/MM/dd"));
    return days;
}

// What a file is on disk: its bytes and its modification time.
QByteArray fingerprint(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
        + QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

constexpr auto Distinct = TextFolding::Kana::Distinct;

} // namespace

class tst_diarysearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { diary_ = std::make_unique<DiaryFixture>(); }

    void newestFirstOverEveryMonth()
    {
        writeMonthFile(diary_->monthFile(2001, 1),
            { { u"2001/01/03"_s, u"雪の箱根"_s }, { u"2001/01/20"_s, u"家にいた"_s } });
        writeMonthFile(diary_->monthFile(2003, 4),
            { { u"2003/04/29"_s, u"箱根湯本へ"_s }, { u"2003/04/02"_s, u"箱根の桜"_s },
                { u"2003/04/10"_s, QString() }, { u"2003/04/11"_s, std::nullopt } });
        writeMonthFile(diary_->monthFile(2002, 11), { { u"2002/11/05"_s, u"箱根\r\n再訪"_s } });

        DiarySearch search(diary_->monthFiles);
        const SearchOutcome outcome = search.search(u"箱根"_s, Distinct);
        QCOMPARE(daysOf(outcome),
            QStringList({ u"2003/04/29"_s, u"2003/04/02"_s, u"2002/11/05"_s, u"2001/01/03"_s }));
        // Rows without text are no entries and are not counted.
        QCOMPARE(outcome.searched, 5);
        QVERIFY(outcome.unreadable.isEmpty());
    }

    void blanksOnlySearchNothing()
    {
        writeMonthFile(diary_->monthFile(2002, 11), { { u"2002/11/05"_s, u"a b"_s } });
        DiarySearch search(diary_->monthFiles);
        const SearchOutcome outcome = search.search(u" 　 "_s, Distinct);
        QVERIFY(outcome.hits.isEmpty());
        QCOMPARE(outcome.searched, 0);
    }

    void onlyKeysThatLeadBackToTheirDay()
    {
        // A key in another date form, or of another month than its file's, cannot be selected.
        writeMonthFile(diary_->monthFile(2002, 11),
            { { u"2002/11/05"_s, u"雨"_s }, { u"2002-11-06"_s, u"雨"_s },
                { u"2002/12/01"_s, u"雨"_s } });
        DiarySearch search(diary_->monthFiles);
        QCOMPARE(daysOf(search.search(u"雨"_s, Distinct)), QStringList({ u"2002/11/05"_s }));
    }

    void unreadableMonthsAreNamedAndNeverWritten()
    {
        writeMonthFile(diary_->monthFile(2004, 1), { { u"2004/01/01"_s, u"雨"_s } });
        QFile damaged(diary_->monthFile(2003, 4));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(notADatabase());
        damaged.close();
        {
            Connection noTable(diary_->monthFile(2002, 7));
            noTable.exec("CREATE TABLE other (x TEXT)");
        }
        QFile empty(diary_->monthFile(2002, 6));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        writeMonthFile(diary_->monthFile(2001, 1), { { u"2001/01/01"_s, u"雨"_s } });
        // Neither a month file nor read: other names in the data folder.
        diary_->programFolder.write(u"nikki/ndb.mdb"_s, notADatabase());
        diary_->programFolder.write(u"nikki/200213.mdb"_s, notADatabase());

        const QStringList months = { u"2003/04"_s, u"2002/07"_s, u"2002/06"_s };
        QList<QByteArray> before;
        for (const QString &name : { u"200304"_s, u"200207"_s, u"200206"_s })
            before.append(fingerprint(diary_->dataFolder() + u"/"_s + name + u".mdb"_s));

        DiarySearch search(diary_->monthFiles);
        const SearchOutcome outcome = search.search(u"雨"_s, Distinct);
        QCOMPARE(daysOf(outcome), QStringList({ u"2004/01/01"_s, u"2001/01/01"_s }));
        QCOMPARE(outcome.unreadable, QStringList({ u"2003/04"_s, u"2002/07"_s }));
        QCOMPARE(outcome.searched, 2);

        QList<QByteArray> after;
        for (const QString &name : { u"200304"_s, u"200207"_s, u"200206"_s })
            after.append(fingerprint(diary_->dataFolder() + u"/"_s + name + u".mdb"_s));
        QCOMPARE(after, before);
        QCOMPARE(entriesOf(diary_->dataFolder()),
            QStringList({ u"200101.mdb"_s, u"200206.mdb"_s, u"200207.mdb"_s, u"200213.mdb"_s,
                u"200304.mdb"_s, u"200401.mdb"_s, u"ndb.mdb"_s }));
    }

    void aLockedMonthIsSkippedAndReadOnceFree()
    {
        writeMonthFile(diary_->monthFile(2002, 11), { { u"2002/11/05"_s, u"雨"_s } });
        writeMonthFile(diary_->monthFile(2002, 10), { { u"2002/10/05"_s, u"雨"_s } });
        DiarySearch search(diary_->monthFiles);
        {
            Connection writer(diary_->monthFile(2002, 11));
            writer.exec("BEGIN EXCLUSIVE");
            writer.exec("UPDATE nikki SET bunsho = 'x'");
            const SearchOutcome locked = search.search(u"雨"_s, Distinct);
            QCOMPARE(daysOf(locked), QStringList({ u"2002/10/05"_s }));
            QCOMPARE(locked.unreadable, QStringList({ u"2002/11"_s }));
            writer.exec("ROLLBACK");
        }
        const SearchOutcome free = search.search(u"雨"_s, Distinct);
        QCOMPARE(daysOf(free), QStringList({ u"2002/11/05"_s, u"2002/10/05"_s }));
        QVERIFY(free.unreadable.isEmpty());
    }

    void followsSavesAndRemovedFiles()
    {
        diary_->write(QDate(2002, 11, 5), u"朝は晴れ"_s);
        diary_->write(QDate(2002, 10, 1), u"晴れ"_s);
        DiarySearch search(diary_->monthFiles);
        QCOMPARE(daysOf(search.search(u"晴れ"_s, Distinct)),
            QStringList({ u"2002/11/05"_s, u"2002/10/01"_s }));

        // The same month changed, one day emptied, another added: each search sees the files
        // as they are.
        diary_->write(QDate(2002, 11, 5), u"朝は雨"_s);
        diary_->write(QDate(2002, 11, 6), u"晴れた"_s);
        const SearchOutcome changed = search.search(u"晴れ"_s, Distinct);
        QCOMPARE(daysOf(changed), QStringList({ u"2002/11/06"_s, u"2002/10/01"_s }));
        QCOMPARE(changed.searched, 3);
        diary_->write(QDate(2002, 11, 6), QString());
        QCOMPARE(daysOf(search.search(u"晴れ"_s, Distinct)), QStringList({ u"2002/10/01"_s }));

        QVERIFY(QFile::remove(diary_->monthFile(2002, 10)));
        const SearchOutcome removed = search.search(u"晴れ"_s, Distinct);
        QVERIFY(removed.hits.isEmpty());
        QCOMPARE(removed.searched, 1);
    }

    void preloadedDiaryIsSearchedAsItIsOnDisk()
    {
        diary_->write(QDate(2002, 10, 1), u"晴れ"_s);
        diary_->write(QDate(2002, 11, 5), u"雨"_s);
        QFile damaged(diary_->monthFile(2002, 9));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(notADatabase());
        damaged.close();
        DiarySearch search(diary_->monthFiles);
        search.preload();
        // Saved while the reading may still run, or after it: the search sees it either way.
        diary_->write(QDate(2002, 11, 5), u"晴れのち雨"_s);
        const SearchOutcome outcome = search.search(u"晴れ"_s, Distinct);
        QCOMPARE(daysOf(outcome), QStringList({ u"2002/11/05"_s, u"2002/10/01"_s }));
        QCOMPARE(outcome.unreadable, QStringList({ u"2002/09"_s }));
    }

    void kanaOptionAppliesToWhatIsKept()
    {
        writeMonthFile(diary_->monthFile(2002, 11), { { u"2002/11/05"_s, u"ハコネに行く"_s } });
        DiarySearch search(diary_->monthFiles);
        QVERIFY(search.search(u"はこね"_s, Distinct).hits.isEmpty());
        QCOMPARE(daysOf(search.search(u"はこね"_s, TextFolding::Kana::Alike)),
            QStringList({ u"2002/11/05"_s }));
        QVERIFY(search.search(u"はこね"_s, Distinct).hits.isEmpty());
    }

    void hitShowsTheLineAroundTheMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<MatchRange>>("marks");

        QTest::newRow("the line of the first place")
            << u"朝は雨\r\n昼に箱根へ、箱根湯本\r\n夜"_s << u"箱根"_s << u"昼に箱根へ、箱根湯本"_s
            << QList<MatchRange> { { 2, 2 }, { 6, 2 } };
        QTest::newRow("the earliest word decides the line")
            << u"温泉\r\n箱根と温泉"_s << u"箱根 温泉"_s << u"温泉"_s
            << QList<MatchRange> { { 0, 2 } };
        const QString before = QString(u'あ').repeated(30);
        const QString after = QString(u'い').repeated(100);
        QTest::newRow("a long line cut on both sides") << before + u"箱根"_s + after << u"箱根"_s
                                                       << u"…"_s + QString(u'あ').repeated(20)
                + u"箱根"_s + QString(u'い').repeated(58) + u"…"_s
                                                       << QList<MatchRange> { { 21, 2 } };
        QTest::newRow("marks at the written places of a folded word")
            << u"ﾊﾟﾝとパン"_s << u"パン"_s << u"ﾊﾟﾝとパン"_s
            << QList<MatchRange> { { 0, 3 }, { 4, 2 } };
    }
    void hitShowsTheLineAroundTheMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(QString, line);
        QFETCH(QList<MatchRange>, marks);
        const SearchMatcher matcher(search, Distinct);
        const std::optional<SearchHit> hit
            = searchHit(matcher, QDate(2002, 11, 5), text, matcher.folding().fold(text));
        QVERIFY(hit);
        QCOMPARE(hit->line, line);
        QCOMPARE(hit->marks, marks);
    }

private:
    std::unique_ptr<DiaryFixture> diary_;
};

QTEST_GUILESS_MAIN(tst_diarysearch)
#include "tst_diarysearch.moc"

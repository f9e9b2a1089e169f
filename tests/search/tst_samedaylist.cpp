#include "search/SameDayList.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"

#include <QTest>

using namespace MonthFileTools;
using namespace Qt::Literals::StringLiterals;

namespace {

QStringList captions(const SameDayList::Outcome &outcome)
{
    QStringList texts;
    for (const SameDayRow &row : outcome.rows)
        texts.append(SameDayList::caption(row));
    return texts;
}

} // namespace

// The same day of earlier years, read from the month files.
class tst_samedaylist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        diary_ = std::make_unique<DiaryFixture>();
        QVERIFY(QDir().mkpath(diary_->dataFolder()));
    }

    void sameDayIn_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("standsFor");
        QTest::newRow("an ordinary day") << QDate(2002, 11, 5) << 1990 << QDate(1990, 11, 5);
        QTest::newRow("29 February in a leap year")
            << QDate(2004, 2, 29) << 2000 << QDate(2000, 2, 29);
        QTest::newRow("29 February in a year without")
            << QDate(2004, 2, 29) << 2003 << QDate(2003, 2, 28);
        QTest::newRow("1900 had none") << QDate(2004, 2, 29) << 1900 << QDate(1900, 2, 28);
        QTest::newRow("28 February stays") << QDate(2003, 2, 28) << 2000 << QDate(2000, 2, 28);
        QTest::newRow("1 March stays") << QDate(2004, 3, 1) << 2003 << QDate(2003, 3, 1);
    }
    void sameDayIn()
    {
        QFETCH(QDate, day);
        QFETCH(int, year);
        QFETCH(QDate, standsFor);
        QCOMPARE(SameDayList::sameDayIn(year, day), standsFor);
    }

    void firstLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lines");
        QTest::newRow("one line") << u"晴れ"_s << u"晴れ"_s;
        QTest::newRow("the first two") << u"晴れ\r\n散歩した\r\n三行目"_s << u"晴れ / 散歩した"_s;
        QTest::newRow("blank lines passed over")
            << u"\r\n  \r\n晴れ\r\n\r\n  雨 \r\n"_s << u"晴れ / 雨"_s;
        QTest::newRow("long cut") << u"あ"_s.repeated(100) << u"あ"_s.repeated(79) + u"…"_s;
        QTest::newRow("blanks only") << u" \r\n\t"_s << QString();
    }
    void firstLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, lines);
        QCOMPARE(SameDayList::firstLines(text), lines);
    }

    void earlierYearsNewestFirst()
    {
        writeMonthFile(diary_->monthFile(2001, 11),
            { { u"2001/11/05"_s, u"一年前\r\n二行目"_s }, { u"2001/11/06"_s, u"次の日"_s } });
        writeMonthFile(diary_->monthFile(1999, 11), { { u"1999/11/05"_s, u"三年前"_s } });
        // A year with the month but not the day, one with the day empty, the same day of the
        // selected year and of a later one, and another month's day 5.
        writeMonthFile(diary_->monthFile(2000, 11), { { u"2000/11/04"_s, u"前の日"_s } });
        writeMonthFile(diary_->monthFile(1998, 11), { { u"1998/11/05"_s, QString() } });
        writeMonthFile(diary_->monthFile(2002, 11), { { u"2002/11/05"_s, u"今年"_s } });
        writeMonthFile(diary_->monthFile(2003, 11), { { u"2003/11/05"_s, u"来年"_s } });
        writeMonthFile(diary_->monthFile(2001, 10), { { u"2001/10/05"_s, u"十月"_s } });

        SameDayList list(diary_->monthFiles);
        const SameDayList::Outcome outcome = list.before(QDate(2002, 11, 5));
        QCOMPARE(captions(outcome),
            (QStringList {
                u"2001/11/05（月）　一年前 / 二行目"_s, u"1999/11/05（金）　三年前"_s }));
        QVERIFY(outcome.unreadable.isEmpty());
    }

    void leapDayTakesThe28thElsewhere()
    {
        writeMonthFile(diary_->monthFile(2003, 2), { { u"2003/02/28"_s, u"二十八日"_s } });
        writeMonthFile(diary_->monthFile(2000, 2),
            { { u"2000/02/28"_s, u"閏年の二十八日"_s }, { u"2000/02/29"_s, u"閏日"_s } });
        writeMonthFile(diary_->monthFile(1999, 2), { { u"1999/02/27"_s, u"二十七日"_s } });
        SameDayList list(diary_->monthFiles);
        QCOMPARE(captions(list.before(QDate(2004, 2, 29))),
            (QStringList { u"2003/02/28（金）　二十八日"_s, u"2000/02/29（火）　閏日"_s }));
        // The 28th lists the 28ths alone.
        QCOMPARE(captions(list.before(QDate(2004, 2, 28))),
            (QStringList {
                u"2003/02/28（金）　二十八日"_s, u"2000/02/28（月）　閏年の二十八日"_s }));
    }

    void changedMonthIsReadAgain()
    {
        writeMonthFile(diary_->monthFile(2001, 11), { { u"2001/11/05"_s, u"前"_s } });
        SameDayList list(diary_->monthFiles);
        QCOMPARE(list.before(QDate(2002, 11, 5)).rows.size(), 1);
        writeMonthFile(diary_->monthFile(2001, 11), { { u"2001/11/05"_s, u"書き直した"_s } });
        writeMonthFile(diary_->monthFile(2000, 11), { { u"2000/11/05"_s, u"足した"_s } });
        QCOMPARE(captions(list.before(QDate(2002, 11, 5))),
            (QStringList { u"2001/11/05（月）　書き直した"_s, u"2000/11/05（日）　足した"_s }));
        QVERIFY(QFile::remove(diary_->monthFile(2001, 11)));
        QCOMPARE(captions(list.before(QDate(2002, 11, 5))),
            (QStringList { u"2000/11/05（日）　足した"_s }));
    }

    void unreadableMonthIsNamed()
    {
        writeMonthFile(diary_->monthFile(2001, 11), { { u"2001/11/05"_s, u"読める"_s } });
        diary_->programFolder.write(u"nikki/200011.mdb"_s, notADatabase());
        SameDayList list(diary_->monthFiles);
        const SameDayList::Outcome outcome = list.before(QDate(2002, 11, 5));
        QCOMPARE(captions(outcome), (QStringList { u"2001/11/05（月）　読める"_s }));
        QCOMPARE(outcome.unreadable, (QStringList { u"2000/11"_s }));
        // Nothing was written to the month files.
        QCOMPARE(diary_->programFolder.read(u"nikki/200011.mdb"_s), notADatabase());
    }

private:
    std::unique_ptr<DiaryFixture> diary_;
};

QTEST_GUILESS_MAIN(tst_samedaylist)
#include "tst_samedaylist.moc"

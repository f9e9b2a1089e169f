#include "monthsource/MonthSource.h"
#include "util/LarkError.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CellColour)

namespace {

// Contrast of two colours as WCAG defines it, from their relative luminances.
double luminance(const CellColour &c)
{
    const auto channel = [](quint8 v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

double contrast(const CellColour &a, const CellColour &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

MonthData filled(qint16 year, quint8 month)
{
    MonthData data;
    MonthSource().GetMonth(year, month, data);
    return data;
}

// The cell (1..37) that holds the day of date, found by its caption.
int cellOf(const MonthData &data, int day)
{
    for (int k = 0; k < MonthData::CellCount; ++k)
        if (data.captions[k] == QString::number(day))
            return k + 1;
    return 0;
}

} // namespace

class tst_MonthSource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionsFollowTheWeekdayRule_data();
    void captionsFollowTheWeekdayRule();
    void tooltipsGiveDateAndWeekday_data();
    void tooltipsGiveDateAndWeekday();
    void colours_data();
    void colours();
    void coloursOfAWholeMonth_data();
    void coloursOfAWholeMonth();
    void cellsWithoutADayAreEmptyAndBlack();
    void todayBackgroundIsLightAndLegible();
    void recordNeedNotBeCleared();
    void invalidMonthOrYearThrows_data();
    void invalidMonthOrYearThrows();
};

void tst_MonthSource::captionsFollowTheWeekdayRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("days");

    QTest::newRow("November 2002 starts on Friday") << 2002 << 11 << 6 << 30;
    QTest::newRow("31-day month starting Saturday fills cells 7 to 37") << 2020 << 8 << 7 << 31;
    QTest::newRow("March 2003 starts Saturday too") << 2003 << 3 << 7 << 31;
    QTest::newRow("leap February starting Sunday") << 2004 << 2 << 1 << 29;
    QTest::newRow("common February starting Sunday fills four rows") << 2015 << 2 << 1 << 28;
    QTest::newRow("February 1900 is not a leap month") << 1900 << 2 << 5 << 28;
    QTest::newRow("February 2000 is a leap month") << 2000 << 2 << 3 << 29;
    QTest::newRow("December 2002 starts on Sunday") << 2002 << 12 << 1 << 31;
    QTest::newRow("January of year 1 starts on Monday") << 1 << 1 << 2 << 31;
}

void tst_MonthSource::captionsFollowTheWeekdayRule()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, days);

    const MonthData data = filled(qint16(year), quint8(month));
    for (int cell = 1; cell <= MonthData::CellCount; ++cell) {
        const int day = cell - firstCell + 1;
        const QString expected = (day >= 1 && day <= days) ? QString::number(day) : QString();
        QCOMPARE(data.captions[cell - 1], expected);
    }
}

void tst_MonthSource::tooltipsGiveDateAndWeekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("tooltip");

    // The era year closes every tooltip from 1873, followed by the day's solar term or 雑節 if
    // any.
    QTest::newRow("Tuesday, no leading zeros") << QDate(2002, 11, 5) << u"11月5日(火)\n平成14年"_s;
    QTest::newRow("Sunday") << QDate(2002, 11, 10) << u"11月10日(日)\n平成14年"_s;
    QTest::newRow("Monday") << QDate(2002, 11, 11) << u"11月11日(月)\n平成14年"_s;
    QTest::newRow("Wednesday") << QDate(2002, 11, 13) << u"11月13日(水)\n平成14年"_s;
    QTest::newRow("Thursday") << QDate(2002, 11, 14) << u"11月14日(木)\n平成14年"_s;
    QTest::newRow("Friday") << QDate(2002, 11, 15) << u"11月15日(金)\n平成14年"_s;
    QTest::newRow("Saturday") << QDate(2002, 11, 16) << u"11月16日(土)\n平成14年"_s;
    QTest::newRow("single-digit month") << QDate(2003, 6, 30) << u"6月30日(月)\n平成15年"_s;
    QTest::newRow("last day of the year") << QDate(2002, 12, 31) << u"12月31日(火)\n平成14年"_s;
    QTest::newRow("leap day") << QDate(2004, 2, 29) << u"2月29日(日)\n平成16年"_s;
    QTest::newRow("holiday name on a line of its own")
        << QDate(2002, 11, 3) << u"11月3日(日)\n文化の日\n平成14年"_s;
    QTest::newRow("substitute holiday")
        << QDate(2002, 11, 4) << u"11月4日(月)\n振替休日\n平成14年"_s;
    QTest::newRow("Saturday holiday")
        << QDate(2002, 11, 23) << u"11月23日(土)\n勤労感謝の日\n平成14年"_s;
    QTest::newRow("citizens' holiday, last day of an era")
        << QDate(2019, 4, 30) << u"4月30日(火)\n国民の休日\n平成31年"_s;
    QTest::newRow("accession day, first year of an era")
        << QDate(2019, 5, 1) << u"5月1日(水)\n天皇の即位の日\n令和元年"_s;
    QTest::newRow("equinox day") << QDate(2025, 9, 23) << u"9月23日(火)\n秋分の日\n令和7年　秋分"_s;
    QTest::newRow("solar term") << QDate(2019, 12, 22) << u"12月22日(日)\n令和元年　冬至"_s;
    QTest::newRow("雑節") << QDate(2019, 2, 3) << u"2月3日(日)\n平成31年　節分"_s;
    // Era years start with the Gregorian calendar in 1873; the seasonal days go further back.
    QTest::newRow("first day of the Gregorian calendar")
        << QDate(1873, 1, 1) << u"1月1日(水)\n明治6年"_s;
    QTest::newRow("before it: no era year") << QDate(1872, 12, 20) << u"12月20日(金)"_s;
    QTest::newRow("before it: the solar term alone")
        << QDate(1872, 12, 21) << u"12月21日(土)\n冬至"_s;
}

void tst_MonthSource::tooltipsGiveDateAndWeekday()
{
    QFETCH(QDate, date);
    QFETCH(QString, tooltip);

    const MonthData data = filled(qint16(date.year()), quint8(date.month()));
    const int cell = cellOf(data, date.day());
    QVERIFY(cell > 0);
    QCOMPARE(data.tooltips[cell - 1], tooltip);
}

void tst_MonthSource::colours_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<CellColour>("colour");

    const CellColour black { 0, 0, 0 }, red { 255, 0, 0 }, blue { 0, 0, 255 };
    QTest::newRow("weekday black") << QDate(2002, 11, 5) << black;
    QTest::newRow("Friday black") << QDate(2002, 11, 1) << black;
    QTest::newRow("Monday black") << QDate(2002, 11, 11) << black;
    QTest::newRow("Sunday red") << QDate(2002, 11, 10) << red;
    QTest::newRow("Saturday blue") << QDate(2002, 11, 9) << blue;
    QTest::newRow("Saturday in cell 7 blue") << QDate(2020, 8, 1) << blue;
    QTest::newRow("Sunday in the first cell red") << QDate(2002, 12, 1) << red;
    QTest::newRow("weekday holiday red") << QDate(2002, 9, 23) << red;
    QTest::newRow("Sunday holiday red") << QDate(2002, 11, 3) << red;
    QTest::newRow("substitute holiday red") << QDate(2002, 11, 4) << red;
    QTest::newRow("Saturday holiday red, not blue") << QDate(2002, 11, 23) << red;
    QTest::newRow("citizens' holiday red") << QDate(2019, 4, 30) << red;
}

void tst_MonthSource::colours()
{
    QFETCH(QDate, date);
    QFETCH(CellColour, colour);

    const MonthData data = filled(qint16(date.year()), quint8(date.month()));
    const int cell = cellOf(data, date.day());
    QVERIFY(cell > 0);
    QCOMPARE(data.colours[cell - 1], colour);
}

void tst_MonthSource::coloursOfAWholeMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("pattern"); // one letter a day: K black, R red, B blue

    QTest::newRow("November 2002: 文化の日 on Sunday, its substitute, Saturday 勤労感謝の日")
        << 2002 << 11 << u"KBRRKKKKBRKKKKKBRKKKKKRRKKKKKB"_s;
    QTest::newRow("May 2019: six holidays in a row, Saturday みどりの日 among them")
        << 2019 << 5 << u"RRRRRRKKKKBRKKKKKBRKKKKKBRKKKKK"_s;
    QTest::newRow("June 2002: no holiday") << 2002 << 6 << u"BRKKKKKBRKKKKKBRKKKKKBRKKKKKBR"_s;
}

void tst_MonthSource::coloursOfAWholeMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, pattern);

    const MonthData data = filled(qint16(year), quint8(month));
    QString found;
    for (int day = 1; day <= pattern.size(); ++day) {
        const CellColour c = data.colours[cellOf(data, day) - 1];
        found += c == CellColour { 0, 0, 0 } ? QLatin1Char('K')
            : c == CellColour { 255, 0, 0 }  ? QLatin1Char('R')
            : c == CellColour { 0, 0, 255 }  ? QLatin1Char('B')
                                             : QLatin1Char('?');
    }
    QCOMPARE(found, pattern);
}

void tst_MonthSource::cellsWithoutADayAreEmptyAndBlack()
{
    // November 2002: cells 1-5 before the 1st, 36-37 after the 30th.
    MonthData data;
    for (int k = 0; k < MonthData::CellCount; ++k) {
        data.captions[k] = QStringLiteral("x");
        data.tooltips[k] = QStringLiteral("x");
        data.colours[k] = { 1, 2, 3 };
    }
    MonthSource().GetMonth(2002, 11, data);
    for (int cell : { 1, 2, 3, 4, 5, 36, 37 }) {
        QCOMPARE(data.captions[cell - 1], QString());
        QCOMPARE(data.tooltips[cell - 1], QString());
        QCOMPARE(data.colours[cell - 1], (CellColour { 0, 0, 0 }));
    }
}

void tst_MonthSource::todayBackgroundIsLightAndLegible()
{
    const MonthData data = filled(2002, 11);
    QCOMPARE(data.today, (CellColour { 255, 255, 204 }));
    // Bold day numbers in every text colour stay readable on it (3:1 is the large-text floor).
    for (const CellColour text :
        { CellColour { 0, 0, 0 }, CellColour { 255, 0, 0 }, CellColour { 0, 0, 255 } })
        QVERIFY2(contrast(text, data.today) >= 3.0,
            qPrintable(QStringLiteral("contrast %1").arg(contrast(text, data.today))));
}

void tst_MonthSource::recordNeedNotBeCleared()
{
    MonthData data;
    MonthSource source;
    source.GetMonth(2020, 8, data); // 31 days from cell 7
    source.GetMonth(2015, 2, data); // 28 days from cell 1
    const MonthData fresh = filled(2015, 2);
    QCOMPARE(data.captions, fresh.captions);
    QCOMPARE(data.tooltips, fresh.tooltips);
    QVERIFY(data.colours == fresh.colours);
    QCOMPARE(data.captions[28], QString()); // cell 29, filled by August, is empty again
}

void tst_MonthSource::invalidMonthOrYearThrows_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");

    QTest::newRow("month 0") << 2002 << 0;
    QTest::newRow("month 13") << 2002 << 13;
    QTest::newRow("month 255") << 2002 << 255;
    QTest::newRow("year 0 does not exist") << 0 << 1;
}

void tst_MonthSource::invalidMonthOrYearThrows()
{
    QFETCH(int, year);
    QFETCH(int, month);

    MonthData data;
    data.captions[0] = QStringLiteral("kept");
    data.today = { 1, 2, 3 };
    try {
        MonthSource().GetMonth(qint16(year), quint8(month), data);
        QFAIL("GetMonth accepted an invalid month");
    } catch (const LarkError &error) {
        QCOMPARE(error.number(), MonthSource::InvalidArgument);
        QVERIFY(!error.description().isEmpty());
        QVERIFY(error.description().contains(QString::number(year == 0 ? year : month)));
    }
    QCOMPARE(data.captions[0], QStringLiteral("kept"));
    QCOMPARE(data.today, (CellColour { 1, 2, 3 }));
}

QTEST_GUILESS_MAIN(tst_MonthSource)
#include "tst_monthsource.moc"

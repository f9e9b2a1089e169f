#include "monthsource/JapaneseHolidays.h"

#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// The holiday lists below were put together by hand from the Act on National Holidays and its
// amendments (1948, 1966, 1973, 1985, 1989, 1995, 1998, 2001, 2005, 2014, 2018), the single-day
// laws of 1959, 1989, 1990, 1993 and 2018 (the accession days) and the special acts for the 2020
// and 2021 games, with the equinox days as announced each year; they were checked against the
// Cabinet Office's published list of national holidays.
class tst_JapaneseHolidays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeYears_data();
    void wholeYears();
    void ruleBoundaries_data();
    void ruleBoundaries();
    void equinoxDays_data();
    void equinoxDays();
    void equinoxFormulaRange_data();
    void equinoxFormulaRange();
    void invalidDateIsNoHoliday();
    void threadsThatEnd();
    void threadsThatEndKeepTheAnswers();
};

void tst_JapaneseHolidays::wholeYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("holidays"); // "MM-dd name", in date order

    QTest::newRow("1948: only the days after the act came into force")
        << 1948
        << QStringList { u"09-23 秋分の日"_s, u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s };
    QTest::newRow("1959: the Crown Prince's wedding")
        << 1959
        << QStringList { u"01-01 元日"_s, u"01-15 成人の日"_s, u"03-21 春分の日"_s,
               u"04-10 皇太子明仁親王の結婚の儀"_s, u"04-29 天皇誕生日"_s, u"05-03 憲法記念日"_s,
               u"05-05 こどもの日"_s, u"09-24 秋分の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s };
    QTest::newRow("1967: first 建国記念の日; Sunday holidays have no substitute yet")
        << 1967
        << QStringList { u"01-01 元日"_s, u"01-15 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-21 春分の日"_s, u"04-29 天皇誕生日"_s, u"05-03 憲法記念日"_s,
               u"05-05 こどもの日"_s, u"09-15 敬老の日"_s, u"09-24 秋分の日"_s, u"10-10 体育の日"_s,
               u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s };
    QTest::newRow("1973: substitutes from April only")
        << 1973
        << QStringList { u"01-01 元日"_s, u"01-15 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-21 春分の日"_s, u"04-29 天皇誕生日"_s, u"04-30 振替休日"_s,
               u"05-03 憲法記念日"_s, u"05-05 こどもの日"_s, u"09-15 敬老の日"_s,
               u"09-23 秋分の日"_s, u"09-24 振替休日"_s, u"10-10 体育の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s };
    QTest::newRow("1988: first citizens' holiday")
        << 1988
        << QStringList { u"01-01 元日"_s, u"01-15 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-20 春分の日"_s, u"03-21 振替休日"_s, u"04-29 天皇誕生日"_s,
               u"05-03 憲法記念日"_s, u"05-04 国民の休日"_s, u"05-05 こどもの日"_s,
               u"09-15 敬老の日"_s, u"09-23 秋分の日"_s, u"10-10 体育の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s };
    QTest::newRow("1989: Heisei, the funeral, みどりの日, the new emperor's birthday")
        << 1989
        << QStringList { u"01-01 元日"_s, u"01-02 振替休日"_s, u"01-15 成人の日"_s,
               u"01-16 振替休日"_s, u"02-11 建国記念の日"_s, u"02-24 昭和天皇の大喪の礼"_s,
               u"03-21 春分の日"_s, u"04-29 みどりの日"_s, u"05-03 憲法記念日"_s,
               u"05-04 国民の休日"_s, u"05-05 こどもの日"_s, u"09-15 敬老の日"_s,
               u"09-23 秋分の日"_s, u"10-10 体育の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s, u"12-23 天皇誕生日"_s };
    QTest::newRow("1990: the enthronement ceremony")
        << 1990
        << QStringList { u"01-01 元日"_s, u"01-15 成人の日"_s, u"02-11 建国記念の日"_s,
               u"02-12 振替休日"_s, u"03-21 春分の日"_s, u"04-29 みどりの日"_s, u"04-30 振替休日"_s,
               u"05-03 憲法記念日"_s, u"05-04 国民の休日"_s, u"05-05 こどもの日"_s,
               u"09-15 敬老の日"_s, u"09-23 秋分の日"_s, u"09-24 振替休日"_s, u"10-10 体育の日"_s,
               u"11-03 文化の日"_s, u"11-12 即位礼正殿の儀"_s, u"11-23 勤労感謝の日"_s,
               u"12-23 天皇誕生日"_s, u"12-24 振替休日"_s };
    QTest::newRow("1993: the Crown Prince's wedding")
        << 1993
        << QStringList { u"01-01 元日"_s, u"01-15 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-20 春分の日"_s, u"04-29 みどりの日"_s, u"05-03 憲法記念日"_s,
               u"05-04 国民の休日"_s, u"05-05 こどもの日"_s, u"06-09 皇太子徳仁親王の結婚の儀"_s,
               u"09-15 敬老の日"_s, u"09-23 秋分の日"_s, u"10-10 体育の日"_s, u"10-11 振替休日"_s,
               u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s, u"12-23 天皇誕生日"_s };
    QTest::newRow("2000: 成人の日 and 体育の日 on Mondays")
        << 2000
        << QStringList { u"01-01 元日"_s, u"01-10 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-20 春分の日"_s, u"04-29 みどりの日"_s, u"05-03 憲法記念日"_s,
               u"05-04 国民の休日"_s, u"05-05 こどもの日"_s, u"07-20 海の日"_s, u"09-15 敬老の日"_s,
               u"09-23 秋分の日"_s, u"10-09 体育の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s, u"12-23 天皇誕生日"_s };
    QTest::newRow("2003: 海の日 and 敬老の日 on Mondays; May 4 a Sunday")
        << 2003
        << QStringList { u"01-01 元日"_s, u"01-13 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-21 春分の日"_s, u"04-29 みどりの日"_s, u"05-03 憲法記念日"_s,
               u"05-05 こどもの日"_s, u"07-21 海の日"_s, u"09-15 敬老の日"_s, u"09-23 秋分の日"_s,
               u"10-13 体育の日"_s, u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s,
               u"11-24 振替休日"_s, u"12-23 天皇誕生日"_s };
    QTest::newRow("2007: 昭和の日, みどりの日 on May 4")
        << 2007
        << QStringList { u"01-01 元日"_s, u"01-08 成人の日"_s, u"02-11 建国記念の日"_s,
               u"02-12 振替休日"_s, u"03-21 春分の日"_s, u"04-29 昭和の日"_s, u"04-30 振替休日"_s,
               u"05-03 憲法記念日"_s, u"05-04 みどりの日"_s, u"05-05 こどもの日"_s,
               u"07-16 海の日"_s, u"09-17 敬老の日"_s, u"09-23 秋分の日"_s, u"09-24 振替休日"_s,
               u"10-08 体育の日"_s, u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s,
               u"12-23 天皇誕生日"_s, u"12-24 振替休日"_s };
    QTest::newRow("2009: substitute after two holidays, first silver week")
        << 2009
        << QStringList { u"01-01 元日"_s, u"01-12 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-20 春分の日"_s, u"04-29 昭和の日"_s, u"05-03 憲法記念日"_s,
               u"05-04 みどりの日"_s, u"05-05 こどもの日"_s, u"05-06 振替休日"_s, u"07-20 海の日"_s,
               u"09-21 敬老の日"_s, u"09-22 国民の休日"_s, u"09-23 秋分の日"_s, u"10-12 体育の日"_s,
               u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s, u"12-23 天皇誕生日"_s };
    QTest::newRow("2016: first 山の日")
        << 2016
        << QStringList { u"01-01 元日"_s, u"01-11 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-20 春分の日"_s, u"03-21 振替休日"_s, u"04-29 昭和の日"_s, u"05-03 憲法記念日"_s,
               u"05-04 みどりの日"_s, u"05-05 こどもの日"_s, u"07-18 海の日"_s, u"08-11 山の日"_s,
               u"09-19 敬老の日"_s, u"09-22 秋分の日"_s, u"10-10 体育の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s, u"12-23 天皇誕生日"_s };
    QTest::newRow("2019: accession, no emperor's birthday")
        << 2019
        << QStringList { u"01-01 元日"_s, u"01-14 成人の日"_s, u"02-11 建国記念の日"_s,
               u"03-21 春分の日"_s, u"04-29 昭和の日"_s, u"04-30 国民の休日"_s,
               u"05-01 天皇の即位の日"_s, u"05-02 国民の休日"_s, u"05-03 憲法記念日"_s,
               u"05-04 みどりの日"_s, u"05-05 こどもの日"_s, u"05-06 振替休日"_s, u"07-15 海の日"_s,
               u"08-11 山の日"_s, u"08-12 振替休日"_s, u"09-16 敬老の日"_s, u"09-23 秋分の日"_s,
               u"10-14 体育の日"_s, u"10-22 即位礼正殿の儀の行われる日"_s, u"11-03 文化の日"_s,
               u"11-04 振替休日"_s, u"11-23 勤労感謝の日"_s };
    QTest::newRow("2020: the games move three holidays; February 23")
        << 2020
        << QStringList { u"01-01 元日"_s, u"01-13 成人の日"_s, u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s, u"02-24 振替休日"_s, u"03-20 春分の日"_s, u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s, u"05-04 みどりの日"_s, u"05-05 こどもの日"_s,
               u"05-06 振替休日"_s, u"07-23 海の日"_s, u"07-24 スポーツの日"_s, u"08-10 山の日"_s,
               u"09-21 敬老の日"_s, u"09-22 秋分の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s };
    QTest::newRow("2021: the postponed games move them again")
        << 2021
        << QStringList { u"01-01 元日"_s, u"01-11 成人の日"_s, u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s, u"03-20 春分の日"_s, u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s, u"05-04 みどりの日"_s, u"05-05 こどもの日"_s,
               u"07-22 海の日"_s, u"07-23 スポーツの日"_s, u"08-08 山の日"_s, u"08-09 振替休日"_s,
               u"09-20 敬老の日"_s, u"09-23 秋分の日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s };
    QTest::newRow("2025: substitute two days after a Sunday みどりの日")
        << 2025
        << QStringList { u"01-01 元日"_s, u"01-13 成人の日"_s, u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s, u"02-24 振替休日"_s, u"03-20 春分の日"_s, u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s, u"05-04 みどりの日"_s, u"05-05 こどもの日"_s,
               u"05-06 振替休日"_s, u"07-21 海の日"_s, u"08-11 山の日"_s, u"09-15 敬老の日"_s,
               u"09-23 秋分の日"_s, u"10-13 スポーツの日"_s, u"11-03 文化の日"_s,
               u"11-23 勤労感謝の日"_s, u"11-24 振替休日"_s };
    QTest::newRow("2026: silver week")
        << 2026
        << QStringList { u"01-01 元日"_s, u"01-12 成人の日"_s, u"02-11 建国記念の日"_s,
               u"02-23 天皇誕生日"_s, u"03-20 春分の日"_s, u"04-29 昭和の日"_s,
               u"05-03 憲法記念日"_s, u"05-04 みどりの日"_s, u"05-05 こどもの日"_s,
               u"05-06 振替休日"_s, u"07-20 海の日"_s, u"08-11 山の日"_s, u"09-21 敬老の日"_s,
               u"09-22 国民の休日"_s, u"09-23 秋分の日"_s, u"10-12 スポーツの日"_s,
               u"11-03 文化の日"_s, u"11-23 勤労感謝の日"_s };
}

void tst_JapaneseHolidays::wholeYears()
{
    QFETCH(int, year);
    QFETCH(QStringList, holidays);

    // Every day of the year: the listed days have their names, and no other day is a holiday.
    QStringList found;
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
        const QString name = holidayName(day);
        if (!name.isEmpty())
            found.append(day.toString(u"MM-dd"_s) + QLatin1Char(' ') + name);
    }
    QCOMPARE(found, holidays);
}

void tst_JapaneseHolidays::ruleBoundaries_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");

    // The act came into force on 20 July 1948.
    QTest::newRow("1947 New Year's Day") << QDate(1947, 1, 1) << QString();
    QTest::newRow("1948-05-05 before the act") << QDate(1948, 5, 5) << QString();
    QTest::newRow("1948-07-19 the day before the act") << QDate(1948, 7, 19) << QString();
    QTest::newRow("1948-07-20 the act's first day") << QDate(1948, 7, 20) << QString();
    QTest::newRow("1948-09-23 first holiday under the act") << QDate(1948, 9, 23) << u"秋分の日"_s;
    QTest::newRow("1949 New Year's Day") << QDate(1949, 1, 1) << u"元日"_s;

    // 1966: 敬老の日 and 体育の日 from that year, 建国記念の日 from 1967.
    QTest::newRow("1965-09-15 not yet 敬老の日") << QDate(1965, 9, 15) << QString();
    QTest::newRow("1966-09-15 first 敬老の日") << QDate(1966, 9, 15) << u"敬老の日"_s;
    QTest::newRow("1965-10-10 not yet 体育の日") << QDate(1965, 10, 10) << QString();
    QTest::newRow("1966-10-10 first 体育の日") << QDate(1966, 10, 10) << u"体育の日"_s;
    QTest::newRow("1966-02-11 not yet 建国記念の日") << QDate(1966, 2, 11) << QString();
    QTest::newRow("1967-02-11 first 建国記念の日") << QDate(1967, 2, 11) << u"建国記念の日"_s;

    // Substitute holidays from 12 April 1973.
    QTest::newRow("1972-01-17 Monday after a Saturday holiday") << QDate(1972, 1, 17) << QString();
    QTest::newRow("1973-02-12 Monday after a Sunday holiday before the rule")
        << QDate(1973, 2, 12) << QString();
    QTest::newRow("1973-04-30 first substitute holiday") << QDate(1973, 4, 30) << u"振替休日"_s;
    QTest::newRow("1973-04-29 the Sunday holiday itself") << QDate(1973, 4, 29) << u"天皇誕生日"_s;
    QTest::newRow("1974-11-04 Monday after Sunday 文化の日") << QDate(1974, 11, 4) << u"振替休日"_s;

    // Citizens' holidays from 27 December 1985; before 2007 never on a Sunday or a substitute.
    QTest::newRow("1985-05-04 Saturday between holidays before the rule")
        << QDate(1985, 5, 4) << QString();
    QTest::newRow("1986-05-04 Sunday between holidays") << QDate(1986, 5, 4) << QString();
    QTest::newRow("1987-05-04 Monday after Sunday May 3 is a substitute")
        << QDate(1987, 5, 4) << u"振替休日"_s;
    QTest::newRow("1988-05-04 first citizens' holiday") << QDate(1988, 5, 4) << u"国民の休日"_s;
    QTest::newRow("1992-05-04 substitute, not also a citizens' holiday")
        << QDate(1992, 5, 4) << u"振替休日"_s;
    QTest::newRow("2003-05-04 Sunday between holidays") << QDate(2003, 5, 4) << QString();
    QTest::newRow("2006-05-04 last May 4 citizens' holiday")
        << QDate(2006, 5, 4) << u"国民の休日"_s;

    // The emperor's birthday and April 29.
    QTest::newRow("1988-04-29 Shōwa emperor's birthday") << QDate(1988, 4, 29) << u"天皇誕生日"_s;
    QTest::newRow("1988-12-23 not yet a holiday") << QDate(1988, 12, 23) << QString();
    QTest::newRow("1989-04-29 first みどりの日") << QDate(1989, 4, 29) << u"みどりの日"_s;
    QTest::newRow("1989-12-23 Heisei emperor's birthday") << QDate(1989, 12, 23) << u"天皇誕生日"_s;
    QTest::newRow("2006-04-29 last April みどりの日") << QDate(2006, 4, 29) << u"みどりの日"_s;
    QTest::newRow("2007-04-29 first 昭和の日") << QDate(2007, 4, 29) << u"昭和の日"_s;
    QTest::newRow("2007-05-04 first May みどりの日") << QDate(2007, 5, 4) << u"みどりの日"_s;

    // From 2007 the substitute is the next day that is not a holiday.
    QTest::newRow("2008-05-04 Sunday みどりの日") << QDate(2008, 5, 4) << u"みどりの日"_s;
    QTest::newRow("2008-05-05 Monday こどもの日 stays itself")
        << QDate(2008, 5, 5) << u"こどもの日"_s;
    QTest::newRow("2008-05-06 substitute two days after the Sunday")
        << QDate(2008, 5, 6) << u"振替休日"_s;
    QTest::newRow("2020-05-06 substitute three days after Sunday May 3")
        << QDate(2020, 5, 6) << u"振替休日"_s;
    QTest::newRow("2020-05-07 only one substitute") << QDate(2020, 5, 7) << QString();

    // Happy Monday: 2000 for 成人の日 and 体育の日, 2003 for 海の日 and 敬老の日.
    QTest::newRow("1999-01-15 last fixed 成人の日") << QDate(1999, 1, 15) << u"成人の日"_s;
    QTest::newRow("2000-01-10 second Monday 成人の日") << QDate(2000, 1, 10) << u"成人の日"_s;
    QTest::newRow("2000-01-15 no longer 成人の日") << QDate(2000, 1, 15) << QString();
    QTest::newRow("1999-10-11 substitute for Sunday 体育の日")
        << QDate(1999, 10, 11) << u"振替休日"_s;
    QTest::newRow("2000-10-09 second Monday 体育の日") << QDate(2000, 10, 9) << u"体育の日"_s;
    QTest::newRow("2000-10-10 no longer 体育の日") << QDate(2000, 10, 10) << QString();
    QTest::newRow("1995-07-20 before 海の日") << QDate(1995, 7, 20) << QString();
    QTest::newRow("1996-07-20 first 海の日") << QDate(1996, 7, 20) << u"海の日"_s;
    QTest::newRow("2002-07-20 last fixed 海の日") << QDate(2002, 7, 20) << u"海の日"_s;
    QTest::newRow("2003-07-20 no longer 海の日") << QDate(2003, 7, 20) << QString();
    QTest::newRow("2003-07-21 third Monday 海の日") << QDate(2003, 7, 21) << u"海の日"_s;
    QTest::newRow("2002-09-16 substitute for Sunday 敬老の日")
        << QDate(2002, 9, 16) << u"振替休日"_s;
    QTest::newRow("2004-09-15 no longer 敬老の日") << QDate(2004, 9, 15) << QString();
    QTest::newRow("2004-09-20 third Monday 敬老の日") << QDate(2004, 9, 20) << u"敬老の日"_s;

    // 山の日 from 2016.
    QTest::newRow("2015-08-11 before 山の日") << QDate(2015, 8, 11) << QString();
    QTest::newRow("2016-08-11 first 山の日") << QDate(2016, 8, 11) << u"山の日"_s;

    // The emperor's change in 2019.
    QTest::newRow("2018-12-23 last December birthday") << QDate(2018, 12, 23) << u"天皇誕生日"_s;
    QTest::newRow("2018-12-24 its substitute") << QDate(2018, 12, 24) << u"振替休日"_s;
    QTest::newRow("2019-02-23 not yet a holiday") << QDate(2019, 2, 23) << QString();
    QTest::newRow("2019-04-30 between 昭和の日 and the accession")
        << QDate(2019, 4, 30) << u"国民の休日"_s;
    QTest::newRow("2019-05-01 accession") << QDate(2019, 5, 1) << u"天皇の即位の日"_s;
    QTest::newRow("2019-05-02 between the accession and 憲法記念日")
        << QDate(2019, 5, 2) << u"国民の休日"_s;
    QTest::newRow("2019-10-22 enthronement ceremony")
        << QDate(2019, 10, 22) << u"即位礼正殿の儀の行われる日"_s;
    QTest::newRow("2019-12-23 no longer a holiday") << QDate(2019, 12, 23) << QString();
    QTest::newRow("2020-02-23 Reiwa emperor's birthday") << QDate(2020, 2, 23) << u"天皇誕生日"_s;
    QTest::newRow("2020-05-01 the accession day was once") << QDate(2020, 5, 1) << QString();

    // 体育の日 becomes スポーツの日 in 2020; the games move it and 海の日 and 山の日.
    QTest::newRow("2019-10-14 last 体育の日") << QDate(2019, 10, 14) << u"体育の日"_s;
    QTest::newRow("2020-07-24 スポーツの日 for the games")
        << QDate(2020, 7, 24) << u"スポーツの日"_s;
    QTest::newRow("2020-10-12 second Monday of October 2020") << QDate(2020, 10, 12) << QString();
    QTest::newRow("2020-07-20 third Monday of July 2020") << QDate(2020, 7, 20) << QString();
    QTest::newRow("2020-08-11 August 11 in 2020") << QDate(2020, 8, 11) << QString();
    QTest::newRow("2021-07-19 third Monday of July 2021") << QDate(2021, 7, 19) << QString();
    QTest::newRow("2021-08-11 August 11 in 2021") << QDate(2021, 8, 11) << QString();
    QTest::newRow("2021-10-11 second Monday of October 2021") << QDate(2021, 10, 11) << QString();
    QTest::newRow("2022-07-18 third Monday 海の日 again") << QDate(2022, 7, 18) << u"海の日"_s;
    QTest::newRow("2022-08-11 山の日 again") << QDate(2022, 8, 11) << u"山の日"_s;
    QTest::newRow("2022-10-10 second Monday スポーツの日")
        << QDate(2022, 10, 10) << u"スポーツの日"_s;

    // Silver weeks: 敬老の日 on Monday, 秋分の日 on Wednesday.
    QTest::newRow("2015-09-22 silver week") << QDate(2015, 9, 22) << u"国民の休日"_s;
    QTest::newRow("2026-09-22 silver week") << QDate(2026, 9, 22) << u"国民の休日"_s;
    QTest::newRow("2032-09-21 silver week to come") << QDate(2032, 9, 21) << u"国民の休日"_s;

    // Days made holidays by laws of their own.
    QTest::newRow("1959-04-10") << QDate(1959, 4, 10) << u"皇太子明仁親王の結婚の儀"_s;
    QTest::newRow("1989-02-24") << QDate(1989, 2, 24) << u"昭和天皇の大喪の礼"_s;
    QTest::newRow("1990-11-12") << QDate(1990, 11, 12) << u"即位礼正殿の儀"_s;
    QTest::newRow("1993-06-09") << QDate(1993, 6, 9) << u"皇太子徳仁親王の結婚の儀"_s;
}

void tst_JapaneseHolidays::ruleBoundaries()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);

    QCOMPARE(holidayName(date), name);
}

void tst_JapaneseHolidays::equinoxDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("march");
    QTest::addColumn<int>("september");

    // The equinox days of Japan. 1955 to 2027: as announced (the Cabinet Office's list of
    // national holidays, and the 2027 almanac). 2028 to 2030: the observatory's predictions.
    // 1948 to 1954: from the equinox instants in Japan's time, computed with Meeus's method
    // (Astronomical Algorithms, ch. 27) and shown beside each year.
    struct Equinoxes {
        int year, march, september;
        const char *note;
    };
    static const Equinoxes listing[] = {
        { 1948, 21, 23, "03-21 01:57, 09-23 12:21" },
        { 1949, 21, 23, "03-21 07:48, 09-23 18:05" },
        { 1950, 21, 23, "03-21 13:35, 09-23 23:43" },
        { 1951, 21, 24, "03-21 19:26, 09-24 05:37" },
        { 1952, 21, 23, "03-21 01:13, 09-23 11:23" },
        { 1953, 21, 23, "03-21 07:00, 09-23 17:05" },
        { 1954, 21, 23, "03-21 12:53, 09-23 22:55" },
        { 1955, 21, 24, "" },
        { 1956, 21, 23, "" },
        { 1957, 21, 23, "" },
        { 1958, 21, 23, "" },
        { 1959, 21, 24, "" },
        { 1960, 20, 23, "" },
        { 1961, 21, 23, "" },
        { 1962, 21, 23, "" },
        { 1963, 21, 24, "" },
        { 1964, 20, 23, "" },
        { 1965, 21, 23, "" },
        { 1966, 21, 23, "" },
        { 1967, 21, 24, "" },
        { 1968, 20, 23, "" },
        { 1969, 21, 23, "" },
        { 1970, 21, 23, "" },
        { 1971, 21, 24, "" },
        { 1972, 20, 23, "" },
        { 1973, 21, 23, "" },
        { 1974, 21, 23, "" },
        { 1975, 21, 24, "" },
        { 1976, 20, 23, "" },
        { 1977, 21, 23, "" },
        { 1978, 21, 23, "" },
        { 1979, 21, 24, "" },
        { 1980, 20, 23, "" },
        { 1981, 21, 23, "" },
        { 1982, 21, 23, "" },
        { 1983, 21, 23, "" },
        { 1984, 20, 23, "" },
        { 1985, 21, 23, "" },
        { 1986, 21, 23, "" },
        { 1987, 21, 23, "" },
        { 1988, 20, 23, "" },
        { 1989, 21, 23, "" },
        { 1990, 21, 23, "" },
        { 1991, 21, 23, "" },
        { 1992, 20, 23, "" },
        { 1993, 20, 23, "" },
        { 1994, 21, 23, "" },
        { 1995, 21, 23, "" },
        { 1996, 20, 23, "" },
        { 1997, 20, 23, "" },
        { 1998, 21, 23, "" },
        { 1999, 21, 23, "" },
        { 2000, 20, 23, "" },
        { 2001, 20, 23, "" },
        { 2002, 21, 23, "" },
        { 2003, 21, 23, "" },
        { 2004, 20, 23, "" },
        { 2005, 20, 23, "" },
        { 2006, 21, 23, "" },
        { 2007, 21, 23, "" },
        { 2008, 20, 23, "" },
        { 2009, 20, 23, "" },
        { 2010, 21, 23, "" },
        { 2011, 21, 23, "" },
        { 2012, 20, 22, "" },
        { 2013, 20, 23, "" },
        { 2014, 21, 23, "" },
        { 2015, 21, 23, "" },
        { 2016, 20, 22, "" },
        { 2017, 20, 23, "" },
        { 2018, 21, 23, "" },
        { 2019, 21, 23, "" },
        { 2020, 20, 22, "" },
        { 2021, 20, 23, "" },
        { 2022, 21, 23, "" },
        { 2023, 21, 23, "" },
        { 2024, 20, 22, "" },
        { 2025, 20, 23, "" },
        { 2026, 20, 23, "" },
        { 2027, 21, 23, "" },
        { 2028, 20, 22, "" },
        { 2029, 20, 23, "" },
        { 2030, 20, 23, "" },
    };
    for (const Equinoxes &e : listing) {
        const QByteArray row = QByteArray::number(e.year)
            + (*e.note ? QByteArray(" (instants ") + e.note + ")" : QByteArray());
        QTest::newRow(row.constData()) << e.year << e.march << e.september;
    }
}

void tst_JapaneseHolidays::equinoxDays()
{
    QFETCH(int, year);
    QFETCH(int, march);
    QFETCH(int, september);

    const QDate spring(year, 3, march), autumn(year, 9, september);
    QCOMPARE(vernalEquinoxDay(year), spring);
    QCOMPARE(autumnalEquinoxDay(year), autumn);

    // The holiday falls on that day and not on its neighbours (spring 1948 came before the act).
    if (year > 1948)
        QVERIFY(holidayName(spring).contains(u"春分の日"_s));
    QVERIFY(holidayName(autumn).contains(u"秋分の日"_s));
    for (const QDate &neighbour :
        { spring.addDays(-1), spring.addDays(1), autumn.addDays(-1), autumn.addDays(1) }) {
        QVERIFY(!holidayName(neighbour).contains(u"春分の日"_s));
        QVERIFY(!holidayName(neighbour).contains(u"秋分の日"_s));
    }
}

void tst_JapaneseHolidays::equinoxFormulaRange_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("spring");
    QTest::addColumn<QDate>("autumn");

    // The published constants cover 1900 to 2150; the expected days are the computed instants
    // (1900: 03-21 10:39, 09-23 21:21; 2150: 03-21 01:04, 09-23 09:31 in Japan's time).
    QTest::newRow("1899 before the constants") << 1899 << QDate() << QDate();
    QTest::newRow("1900 first year") << 1900 << QDate(1900, 3, 21) << QDate(1900, 9, 23);
    QTest::newRow("2100 not a leap year") << 2100 << QDate(2100, 3, 20) << QDate(2100, 9, 23);
    QTest::newRow("2150 last year") << 2150 << QDate(2150, 3, 21) << QDate(2150, 9, 23);
    QTest::newRow("2151 after the constants") << 2151 << QDate() << QDate();
}

void tst_JapaneseHolidays::equinoxFormulaRange()
{
    QFETCH(int, year);
    QFETCH(QDate, spring);
    QFETCH(QDate, autumn);

    QCOMPARE(vernalEquinoxDay(year), spring);
    QCOMPARE(autumnalEquinoxDay(year), autumn);
}

void tst_JapaneseHolidays::invalidDateIsNoHoliday()
{
    QCOMPARE(holidayName(QDate()), QString());
    QCOMPARE(holidayName(QDate(2002, 2, 30)), QString());
}

// Many threads that ask and end at once (as every export does) leave the answers and the heap
// whole.
void tst_JapaneseHolidays::threadsThatEnd()
{
    QCOMPARE(holidayName(QDate(2002, 11, 3)), u"文化の日"_s);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<QThread>> threads;
        QList<QString> names(8);
        for (int i = 0; i < names.size(); ++i) {
            threads.emplace_back(QThread::create([&names, i, round] {
                for (int year = 1990; year < 2030; ++year)
                    holidayName(QDate(year, 1, 1));
                names[i] = holidayName(QDate(2000 + round, 11, 3));
            }));
            threads.back()->start();
        }
        for (const auto &thread : threads)
            QVERIFY(thread->wait());
        for (const QString &name : names)
            QCOMPARE(name, u"文化の日"_s);
    }
    QCOMPARE(holidayName(QDate(2019, 5, 1)), u"天皇の即位の日"_s);
}

// The calendar is asked on threads that end (its warm-up at start-up): each thread's answers are
// the main thread's, and a thread that asked ends cleanly.
void tst_JapaneseHolidays::threadsThatEndKeepTheAnswers()
{
    const QDate day(2002, 11, 3);
    const QString expected = holidayName(day);
    QVERIFY(!expected.isEmpty());
    for (int round = 0; round < 20; ++round) {
        QString seen;
        // Years of its own first, so that the thread fills the cache, then the shared one.
        std::unique_ptr<QThread> thread(QThread::create([&seen, &day, round] {
            for (int year = 1950 + round; year < 2100; year += 20)
                static_cast<void>(holidayName(QDate(year, 5, 3)));
            seen = holidayName(day);
        }));
        thread->start();
        QVERIFY(thread->wait(10000));
        QCOMPARE(seen, expected);
        QCOMPARE(holidayName(QDate(1950 + round, 5, 3)), u"憲法記念日"_s);
    }
}

QTEST_GUILESS_MAIN(tst_JapaneseHolidays)
#include "tst_japaneseholidays.moc"

#include "monthsource/JapaneseEra.h"
#include "monthsource/SeasonalDays.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>

using namespace Qt::StringLiterals;

// The published dates and times below are those of the National Astronomical Observatory of
// Japan (国立天文台) in Japan Standard Time:
// - 2019: its 暦要項 for 平成31年/令和元年 (2019), 二十四節気および雑節, published 2018-02-01
//   (eco.mtk.nao.ac.jp/koyomi/yoko/2019/rekiyou192.html).
// - 2008: its 暦要項 for 平成20年 (2008), published 2007-02-01, as printed in 私大協
//   newspaper no. 2269 (2007-04-11); two of its times (立夏, 処暑) are misprinted there and
//   only their dates are used.
// - 立春 2000–2030: the table of the days of 立春 by the year's remainder by 4 in the Japanese
//   Wikipedia article 立春, which cites the observatory's tables (every year 1985–2020 on the
//   4th; 2021–2056 on the 3rd when the remainder is 1, else the 4th), and the 2021 moment
//   (2月3日 23時59分); 2022's 冬至 (12月22日 6時48分) as the observatory published it.
// - 春分 and 秋分 2000–2027: the days of 春分の日 and 秋分の日 of the 官報, which are the
//   observatory's published equinox days.
// - 大寒 2002–2015 and 小寒 2002–2007: the Japanese Wikipedia articles 大寒 and 小寒 (moments in
//   UT with the day in Japan), converted from the observatory's 暦要項 of each year.
class tst_SeasonalDays : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void publishedMoments_data();
    void publishedMoments();
    void publishedDays_data();
    void publishedDays();
    void daysHoldTheirRules_data();
    void daysHoldTheirRules();
    void everyYearHasEachDayOnce();
    void namesOfADay_data();
    void namesOfADay();
    void eraYear_data();
    void eraYear();
};

namespace {

// The longitude of each solar term.
double longitudeOf(const QString &term)
{
    static const QStringList names { u"春分"_s, u"清明"_s, u"穀雨"_s, u"立夏"_s, u"小満"_s,
        u"芒種"_s, u"夏至"_s, u"小暑"_s, u"大暑"_s, u"立秋"_s, u"処暑"_s, u"白露"_s, u"秋分"_s,
        u"寒露"_s, u"霜降"_s, u"立冬"_s, u"小雪"_s, u"大雪"_s, u"冬至"_s, u"小寒"_s, u"大寒"_s,
        u"立春"_s, u"雨水"_s, u"啓蟄"_s };
    return 15.0 * double(names.indexOf(term));
}

QList<QDate> daysNamed(int year, const QString &name)
{
    QList<QDate> days;
    for (const SeasonalDay &day : seasonalDaysOf(year)) {
        if (day.name == name)
            days.append(day.date);
    }
    return days;
}

} // namespace

void tst_SeasonalDays::publishedMoments_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QDateTime>("published"); // to the minute, JST

    const auto jst = [](int y, int mo, int d, int h, int mi) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(9 * 3600));
    };
    const struct {
        const char16_t *name;
        int month, day, hour, minute;
    } y2019[] = { { u"小寒", 1, 6, 0, 39 }, { u"大寒", 1, 20, 18, 0 }, { u"立春", 2, 4, 12, 14 },
        { u"雨水", 2, 19, 8, 4 }, { u"啓蟄", 3, 6, 6, 10 }, { u"春分", 3, 21, 6, 58 },
        { u"清明", 4, 5, 10, 51 }, { u"穀雨", 4, 20, 17, 55 }, { u"立夏", 5, 6, 4, 3 },
        { u"小満", 5, 21, 16, 59 }, { u"芒種", 6, 6, 8, 6 }, { u"夏至", 6, 22, 0, 54 },
        { u"小暑", 7, 7, 18, 21 }, { u"大暑", 7, 23, 11, 50 }, { u"立秋", 8, 8, 4, 13 },
        { u"処暑", 8, 23, 19, 2 }, { u"白露", 9, 8, 7, 17 }, { u"秋分", 9, 23, 16, 50 },
        { u"寒露", 10, 8, 23, 6 }, { u"霜降", 10, 24, 2, 20 }, { u"立冬", 11, 8, 2, 24 },
        { u"小雪", 11, 22, 23, 59 }, { u"大雪", 12, 7, 19, 18 }, { u"冬至", 12, 22, 13, 19 } };
    for (const auto &t : y2019) {
        const QString name = QString::fromUtf16(t.name);
        QTest::addRow("2019 %s", qPrintable(name))
            << longitudeOf(name) << jst(2019, t.month, t.day, t.hour, t.minute);
    }
    const struct {
        const char16_t *name;
        int month, day, hour, minute;
    } y2008[] = { { u"小寒", 1, 6, 8, 25 }, { u"大寒", 1, 21, 1, 44 }, { u"立春", 2, 4, 20, 0 },
        { u"雨水", 2, 19, 15, 50 }, { u"啓蟄", 3, 5, 13, 59 }, { u"春分", 3, 20, 14, 48 },
        { u"清明", 4, 4, 18, 46 }, { u"穀雨", 4, 20, 1, 51 }, { u"小満", 5, 21, 1, 1 },
        { u"芒種", 6, 5, 16, 12 }, { u"夏至", 6, 21, 8, 59 }, { u"小暑", 7, 7, 2, 27 },
        { u"大暑", 7, 22, 19, 55 }, { u"立秋", 8, 7, 12, 16 }, { u"白露", 9, 7, 15, 14 },
        { u"秋分", 9, 23, 0, 45 }, { u"寒露", 10, 8, 6, 57 }, { u"霜降", 10, 23, 10, 9 },
        { u"立冬", 11, 7, 10, 11 }, { u"小雪", 11, 22, 7, 44 }, { u"大雪", 12, 7, 3, 2 },
        { u"冬至", 12, 21, 21, 4 } };
    for (const auto &t : y2008) {
        const QString name = QString::fromUtf16(t.name);
        QTest::addRow("2008 %s", qPrintable(name))
            << longitudeOf(name) << jst(2008, t.month, t.day, t.hour, t.minute);
    }
    QTest::newRow("2021 立春, a minute before midnight") << 315.0 << jst(2021, 2, 3, 23, 59);
    QTest::newRow("2022 冬至") << 270.0 << jst(2022, 12, 22, 6, 48);
    // 土用 and 入梅 and 半夏生 are published with their moments too.
    QTest::newRow("2019 土用 297°") << 297.0 << jst(2019, 1, 17, 19, 15);
    QTest::newRow("2019 土用 27°") << 27.0 << jst(2019, 4, 17, 16, 14);
    QTest::newRow("2019 入梅 80°") << 80.0 << jst(2019, 6, 11, 13, 32);
    QTest::newRow("2019 半夏生 100°") << 100.0 << jst(2019, 7, 2, 12, 31);
    QTest::newRow("2019 土用 117°") << 117.0 << jst(2019, 7, 20, 8, 23);
}

void tst_SeasonalDays::publishedMoments()
{
    QFETCH(double, longitude);
    QFETCH(QDateTime, published);

    const QDateTime computed = solarLongitudeMoment(published.date().year(), longitude);
    // The published minute is truncated: the moment lies within it, give or take ΔT's error.
    const qint64 off = published.secsTo(computed);
    QVERIFY2(off >= -60 && off < 120,
        qPrintable(u"computed %1, off by %2 s"_s.arg(computed.toString(Qt::ISODate)).arg(off)));
}

void tst_SeasonalDays::publishedDays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");

    // 立春 2000–2030.
    for (int year = 2000; year <= 2030; ++year) {
        const int day = (year >= 2021 && year % 4 == 1) ? 3 : 4;
        QTest::addRow("立春 %d", year) << u"立春"_s << QDate(year, 2, day);
    }
    // 春分 and 秋分 2000–2027, as the 官報's 春分の日 and 秋分の日.
    const int shunbun[] = { 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20,
        21, 21, 20, 20, 21, 21, 20, 20, 20, 21 };
    const int shubun[] = { 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 22, 23, 23, 23, 22, 23,
        23, 23, 22, 23, 23, 23, 22, 23, 23, 23 };
    for (int i = 0; i < int(std::size(shunbun)); ++i) {
        QTest::addRow("春分 %d", 2000 + i) << u"春分"_s << QDate(2000 + i, 3, shunbun[i]);
        QTest::addRow("秋分 %d", 2000 + i) << u"秋分"_s << QDate(2000 + i, 9, shubun[i]);
    }
    const int daikan[] = { 20, 20, 21, 20, 20, 20, 21, 20, 20, 20, 21, 20, 20, 20 };
    for (int i = 0; i < int(std::size(daikan)); ++i)
        QTest::addRow("大寒 %d", 2002 + i) << u"大寒"_s << QDate(2002 + i, 1, daikan[i]);
    const int shokan[] = { 5, 6, 6, 5, 5, 6 };
    for (int i = 0; i < int(std::size(shokan)); ++i)
        QTest::addRow("小寒 %d", 2002 + i) << u"小寒"_s << QDate(2002 + i, 1, shokan[i]);

    // The 雑節 of the 2019 and 2008 暦要項 (its 彼岸 is the first day, 彼岸の入り), the two 2008
    // terms whose times were misprinted, and 2021's 節分 before its early 立春.
    const struct {
        const char16_t *name;
        int year, month, day;
    } published[] = { { u"土用の入り", 2019, 1, 17 }, { u"節分", 2019, 2, 3 },
        { u"彼岸の入り", 2019, 3, 18 }, { u"土用の入り", 2019, 4, 17 }, { u"八十八夜", 2019, 5, 2 },
        { u"入梅", 2019, 6, 11 }, { u"半夏生", 2019, 7, 2 }, { u"土用の入り", 2019, 7, 20 },
        { u"二百十日", 2019, 9, 1 }, { u"彼岸の入り", 2019, 9, 20 }, { u"土用の入り", 2008, 1, 18 },
        { u"節分", 2008, 2, 3 }, { u"彼岸の入り", 2008, 3, 17 }, { u"土用の入り", 2008, 4, 17 },
        { u"八十八夜", 2008, 5, 1 }, { u"入梅", 2008, 6, 10 }, { u"立夏", 2008, 5, 5 },
        { u"処暑", 2008, 8, 23 }, { u"節分", 2021, 2, 2 } };
    for (const auto &z : published) {
        const QString name = QString::fromUtf16(z.name);
        const QDate date(z.year, z.month, z.day);
        QTest::addRow("%s %s", qPrintable(name), qPrintable(date.toString(Qt::ISODate)))
            << name << date;
    }
}

void tst_SeasonalDays::publishedDays()
{
    QFETCH(QString, name);
    QFETCH(QDate, date);

    QVERIFY2(daysNamed(date.year(), name).contains(date),
        qPrintable(u"%1 of %2: %3"_s.arg(name)
                       .arg(date.year())
                       .arg(daysNamed(date.year(), name).isEmpty()
                               ? u"none"_s
                               : daysNamed(date.year(), name).constFirst().toString(Qt::ISODate))));
    QVERIFY(seasonalDayNames(date).split(u'・').contains(name));
}

void tst_SeasonalDays::daysHoldTheirRules_data()
{
    QTest::addColumn<int>("year");
    for (const int year : { 1873, 1950, 1989, 2000, 2024, 2033, 2100, 2150 })
        QTest::addRow("%d", year) << year;
}

// The 雑節 counted from a solar term keep their distance from it in any year, and each solar
// term lies on the day its longitude is reached in Japan's time.
void tst_SeasonalDays::daysHoldTheirRules()
{
    QFETCH(int, year);

    const QDate risshun = daysNamed(year, u"立春"_s).value(0);
    const QDate shunbun = daysNamed(year, u"春分"_s).value(0);
    const QDate shubun = daysNamed(year, u"秋分"_s).value(0);
    QVERIFY(risshun.isValid() && shunbun.isValid() && shubun.isValid());
    QCOMPARE(daysNamed(year, u"節分"_s), QList<QDate> { risshun.addDays(-1) });
    QCOMPARE(daysNamed(year, u"八十八夜"_s), QList<QDate> { risshun.addDays(87) });
    QCOMPARE(daysNamed(year, u"二百十日"_s), QList<QDate> { risshun.addDays(209) });
    QCOMPARE(daysNamed(year, u"彼岸の入り"_s),
        (QList<QDate> { shunbun.addDays(-3), shubun.addDays(-3) }));
    QCOMPARE(daysNamed(year, u"土用の入り"_s).size(), 4);

    const QTimeZone jst(9 * 3600);
    for (const auto &[name, longitude] :
        { std::pair { u"入梅"_s, 80.0 }, std::pair { u"半夏生"_s, 100.0 },
            std::pair { u"夏至"_s, 90.0 }, std::pair { u"冬至"_s, 270.0 } }) {
        const QDate expected = solarLongitudeMoment(year, longitude).toTimeZone(jst).date();
        QCOMPARE(daysNamed(year, name), QList<QDate> { expected });
    }
}

void tst_SeasonalDays::everyYearHasEachDayOnce()
{
    for (int year = 1900; year <= 2100; ++year) {
        const QList<SeasonalDay> days = seasonalDaysOf(year);
        QCOMPARE(days.size(), 24 + 11);
        for (int i = 0; i < days.size(); ++i) {
            QCOMPARE(days[i].date.year(), year);
            if (i > 0)
                QVERIFY(days[i - 1].date <= days[i].date);
        }
        // Consecutive solar terms lie 14 to 16 days apart.
        QDate previous;
        for (const SeasonalDay &day : days) {
            if (longitudeOf(day.name) < 0)
                continue;
            if (previous.isValid()) {
                const qint64 gap = previous.daysTo(day.date);
                QVERIFY2(gap >= 14 && gap <= 16, qPrintable(day.date.toString(Qt::ISODate)));
            }
            previous = day.date;
        }
    }
}

void tst_SeasonalDays::namesOfADay_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("names");

    QTest::newRow("solar term") << QDate(2019, 12, 22) << u"冬至"_s;
    QTest::newRow("雑節") << QDate(2019, 5, 2) << u"八十八夜"_s;
    QTest::newRow("ordinary day") << QDate(2019, 5, 3) << QString();
    QTest::newRow("invalid date") << QDate() << QString();
    QTest::newRow("year 0 does not exist") << QDate(0, 1, 1) << QString();
}

void tst_SeasonalDays::namesOfADay()
{
    QFETCH(QDate, date);
    QFETCH(QString, names);

    QCOMPARE(seasonalDayNames(date), names);
}

void tst_SeasonalDays::eraYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("year");

    QTest::newRow("last day of 昭和") << QDate(1989, 1, 7) << u"昭和64年"_s;
    QTest::newRow("first day of 平成") << QDate(1989, 1, 8) << u"平成元年"_s;
    QTest::newRow("second year of 平成") << QDate(1990, 1, 1) << u"平成2年"_s;
    QTest::newRow("last day of 平成") << QDate(2019, 4, 30) << u"平成31年"_s;
    QTest::newRow("first day of 令和") << QDate(2019, 5, 1) << u"令和元年"_s;
    QTest::newRow("令和8年") << QDate(2026, 12, 20) << u"令和8年"_s;
    QTest::newRow("last day of 大正") << QDate(1926, 12, 24) << u"大正15年"_s;
    QTest::newRow("first day of 昭和") << QDate(1926, 12, 25) << u"昭和元年"_s;
    QTest::newRow("last day of 明治") << QDate(1912, 7, 29) << u"明治45年"_s;
    QTest::newRow("first day of 大正") << QDate(1912, 7, 30) << u"大正元年"_s;
    QTest::newRow("first day of the Gregorian calendar") << QDate(1873, 1, 1) << u"明治6年"_s;
    // Before 1873 the era years ran on the lunisolar calendar: 1869-01-01 was still in 明治元年
    // there, though its Gregorian year is 明治2年 to ICU.
    QTest::newRow("lunisolar 明治元年") << QDate(1869, 1, 1) << QString();
    QTest::newRow("last day before the Gregorian calendar") << QDate(1872, 12, 31) << QString();
    QTest::newRow("before the first era") << QDate(600, 1, 1) << QString();
    QTest::newRow("invalid date") << QDate() << QString();
}

void tst_SeasonalDays::eraYear()
{
    QFETCH(QDate, date);
    QFETCH(QString, year);

    QCOMPARE(japaneseEraYear(date), year);
}

QTEST_GUILESS_MAIN(tst_SeasonalDays)
#include "tst_seasonaldays.moc"

#include "monthsource/DayHeading.h"

#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

class tst_dayheading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heading_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("heading");
        QTest::newRow("plain day") << QDate(2026, 12, 20) << u"2026年12月20日(日) 令和8年"_s;
        QTest::newRow("holiday") << QDate(2026, 1, 1) << u"2026年1月1日(木) 令和8年 元日"_s;
        QTest::newRow("last day of Showa") << QDate(1989, 1, 7) << u"1989年1月7日(土) 昭和64年"_s;
        QTest::newRow("first day of Heisei") << QDate(1989, 1, 8) << u"1989年1月8日(日) 平成元年"_s;
        QTest::newRow("last day of Heisei")
            << QDate(2019, 4, 30) << u"2019年4月30日(火) 平成31年 国民の休日"_s;
        QTest::newRow("first day of Reiwa")
            << QDate(2019, 5, 1) << u"2019年5月1日(水) 令和元年 天皇の即位の日"_s;
        QTest::newRow("second year") << QDate(2020, 1, 1) << u"2020年1月1日(水) 令和2年 元日"_s;
        QTest::newRow("Taisho begins mid-year")
            << QDate(1912, 7, 30) << u"1912年7月30日(火) 大正元年"_s;
        QTest::newRow("Meiji's last day") << QDate(1912, 7, 29) << u"1912年7月29日(月) 明治45年"_s;
        QTest::newRow("first day of the solar calendar")
            << QDate(1873, 1, 1) << u"1873年1月1日(水) 明治6年"_s;
        QTest::newRow("before the solar calendar: no era year")
            << QDate(1872, 12, 31) << u"1872年12月31日(火)"_s;
        QTest::newRow("solar term") << QDate(2019, 12, 22) << u"2019年12月22日(日) 令和元年 冬至"_s;
        QTest::newRow("雑節") << QDate(2019, 2, 3) << u"2019年2月3日(日) 平成31年 節分"_s;
        QTest::newRow("holiday, then its solar term")
            << QDate(2019, 3, 21) << u"2019年3月21日(木) 平成31年 春分の日 春分"_s;
        QTest::newRow("before the solar calendar: the solar term without an era year")
            << QDate(1872, 12, 21) << u"1872年12月21日(土) 冬至"_s;
        QTest::newRow("invalid date") << QDate() << QString();
    }
    void heading()
    {
        QFETCH(QDate, date);
        QFETCH(QString, heading);
        QCOMPARE(dayHeading(date), heading);
    }

    // The PDF is laid out on a worker thread while the window fills its month's tooltips: the
    // era calendar and the seasonal days serve several threads at once.
    void headingsOnSeveralThreads()
    {
        const QList<QDate> days { QDate(2019, 5, 1), QDate(2019, 12, 22), QDate(2031, 3, 21),
            QDate(1989, 1, 8) };
        std::vector<QStringList> seen(4);
        std::vector<std::unique_ptr<QThread>> workers;
        for (std::size_t t = 0; t < seen.size(); ++t) {
            workers.emplace_back(QThread::create([&days, &list = seen[t], t] {
                // Each worker starts at another day of the list, so that different years are
                // worked out at the same time.
                for (int round = 0; round < 50; ++round) {
                    for (qsizetype i = 0; i < days.size(); ++i) {
                        const QDate day = days[(i + qsizetype(t)) % days.size()];
                        list.append(dayHeading(day.addYears(round * 3)));
                    }
                }
            }));
            workers.back()->start();
        }
        for (const auto &worker : workers)
            QVERIFY(worker->wait(60000));
        // Each worker's headings are those of one thread alone.
        for (std::size_t t = 0; t < seen.size(); ++t) {
            QCOMPARE(seen[t].size(), 50 * days.size());
            for (int round = 0; round < 50; ++round) {
                for (qsizetype i = 0; i < days.size(); ++i) {
                    const QDate day = days[(i + qsizetype(t)) % days.size()];
                    QCOMPARE(seen[t][round * days.size() + i], dayHeading(day.addYears(round * 3)));
                }
            }
        }
        QCOMPARE(seen[0].mid(0, days.size()),
            (QStringList { u"2019年5月1日(水) 令和元年 天皇の即位の日"_s,
                u"2019年12月22日(日) 令和元年 冬至"_s,
                u"2031年3月21日(金) 令和13年 春分の日 春分"_s, u"1989年1月8日(日) 平成元年"_s }));
    }

    // The notes in the heading's order: every holiday's name, then the seasonal day's, written
    // as the tooltip writes it.
    void notes_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("ordinary day") << QDate(2026, 12, 20) << QStringList();
        QTest::newRow("holiday") << QDate(2026, 11, 3) << QStringList { u"文化の日"_s };
        QTest::newRow("holiday and a solar term")
            << QDate(2026, 5, 5) << QStringList { u"こどもの日"_s, u"立夏"_s };
        QTest::newRow("citizens' holiday and a 雑節")
            << QDate(2019, 5, 2) << QStringList { u"国民の休日"_s, u"八十八夜"_s };
        QTest::newRow("solar term") << QDate(2026, 12, 22) << QStringList { u"冬至"_s };
        QTest::newRow("雑節") << QDate(2026, 2, 3) << QStringList { u"節分"_s };
        QTest::newRow("equinox holiday and the equinox")
            << QDate(2025, 9, 23) << QStringList { u"秋分の日"_s, u"秋分"_s };
        QTest::newRow("invalid date") << QDate() << QStringList();
    }
    void notes()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, notes);
        QCOMPARE(calendarNotes(date), notes);
    }
};

QTEST_GUILESS_MAIN(tst_dayheading)
#include "tst_dayheading.moc"

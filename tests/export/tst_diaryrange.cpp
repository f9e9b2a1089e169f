/*
 * Checks the ranges an export can start from and the reading of a range's days. The first test
 * works out month, year and whole-diary ranges from a given today and from the month files that
 * exist. The second writes month files and collects, through a callback called for a month at a
 * time, the dates RangeEntries hands over.
 */
#include "export/DiaryRange.h"
#include "storage/MonthFileTools.h"
#include "support/DiaryFixture.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace MonthFileTools;
using namespace Qt::Literals::StringLiterals;

class tst_diaryrange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test, so the month files of one cannot widen the range of the next. The
    // data folder must exist before a month file is written into it.
    void init()
    {
        diary_ = std::make_unique<DiaryFixture>();
        QVERIFY(QDir().mkpath(diary_->dataFolder()));
    }

    void quickChoices()
    {
        // February of a leap year, so the month's last day is the 29th.
        const QDate today(2024, 2, 10);
        QCOMPARE(DiaryRange::month(today).from, QDate(2024, 2, 1));
        QCOMPARE(DiaryRange::month(today).to, QDate(2024, 2, 29));
        QCOMPARE(DiaryRange::year(today).from, QDate(2024, 1, 1));
        QCOMPARE(DiaryRange::year(today).to, QDate(2024, 12, 31));
        // Without a month file the whole diary is today's month.
        QCOMPARE(DiaryRange::everything(diary_->monthFiles, today).from, QDate(2024, 2, 1));
        // The range is to run from the oldest file's first day to the newest file's last,
        // 2030-11-30, even though neither file holds an entry.
        writeMonthFile(diary_->monthFile(1998, 3), {});
        writeMonthFile(diary_->monthFile(2030, 11), {});
        QCOMPARE(DiaryRange::everything(diary_->monthFiles, today).from, QDate(1998, 3, 1));
        QCOMPARE(DiaryRange::everything(diary_->monthFiles, today).to, QDate(2030, 11, 30));
        QCOMPARE((DiaryRange { QDate(2024, 1, 1), QDate(2024, 12, 31) }).caption(),
            u"2024年1月1日〜2024年12月31日"_s);
        QVERIFY(!(DiaryRange { QDate(2024, 1, 2), QDate(2024, 1, 1) }).isValid());
    }

    // Oldest day first, each month once, only the range's days with text; an empty month file
    // is no damage.
    void readsTheRangeInOrder()
    {
        writeMonthFile(diary_->monthFile(2024, 1),
            { { u"2024/01/31"_s, u"c"_s }, { u"2024/01/02"_s, u"b"_s }, { u"2024/01/01"_s, u"a"_s },
                { u"2024/01/03"_s, std::nullopt } });
        writeMonthFile(diary_->monthFile(2024, 3),
            { { u"2024/03/01"_s, u"x"_s }, { u"2024/03/02"_s, u"y"_s } });
        QFile(diary_->monthFile(2024, 2)).open(QIODevice::WriteOnly);
        QList<QList<QDate>> months;
        // The callback returns true to go on. January 1 and March 2 fall outside the range,
        // January 3 has no text, and February brings no call with an empty list.
        const RangeEntries::Outcome outcome = RangeEntries::read(diary_->monthFiles,
            { QDate(2024, 1, 2), QDate(2024, 3, 1) }, [&](const QList<DiaryDay> &days) {
                QList<QDate> dates;
                for (const DiaryDay &day : days)
                    dates.append(day.day);
                months.append(dates);
                return true;
            });
        QVERIFY(outcome.unreadable.isEmpty());
        QVERIFY(!outcome.stopped);
        QCOMPARE(months,
            (QList<QList<QDate>> {
                { QDate(2024, 1, 2), QDate(2024, 1, 31) }, { QDate(2024, 3, 1) } }));
    }

private:
    std::unique_ptr<DiaryFixture> diary_;
};

QTEST_GUILESS_MAIN(tst_diaryrange)
#include "tst_diaryrange.moc"

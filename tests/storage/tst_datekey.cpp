#include "storage/DateKey.h"

#include <QLocale>
#include <QTest>

// The key is stored data: it must read the same whatever locale the user runs under.
class tst_DateKey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void keyIsYearMonthDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        QTest::newRow("single-digit month and day are padded")
            << QDate(2002, 11, 8) << "2002/11/08";
        QTest::newRow("first day of a year") << QDate(2003, 1, 1) << "2003/01/01";
        QTest::newRow("last day of a year") << QDate(2002, 12, 31) << "2002/12/31";
        QTest::newRow("leap day") << QDate(2004, 2, 29) << "2004/02/29";
        QTest::newRow("three-digit year keeps four digits") << QDate(987, 5, 3) << "0987/05/03";
    }
    void keyIsYearMonthDay()
    {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        // Locales whose short date forms differ in order, separator and digits.
        const QList<QLocale> locales { QLocale(QLocale::Japanese, QLocale::Japan),
            QLocale(QLocale::English, QLocale::UnitedStates),
            QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Arabic, QLocale::Egypt),
            QLocale(QLocale::Persian, QLocale::Iran) };
        for (const QLocale &locale : locales) {
            QLocale::setDefault(locale);
            QCOMPARE(dateKey(date), key);
        }
        QCOMPARE(dateOfKey(key).value_or(QDate()), date);
    }

    // Only the one key form reads back as a day: any other spelling is not found by a lookup.
    void otherTextsAreNoKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("hyphens") << "2002-11-08";
        QTest::newRow("day without its zero") << "2002/11/8";
        QTest::newRow("no such day") << "2002/02/30";
        QTest::newRow("month 13") << "2002/13/01";
        QTest::newRow("full-width digits") << "２００２/11/08";
        QTest::newRow("trailing blank") << "2002/11/08 ";
        QTest::newRow("empty") << "";
    }
    void otherTextsAreNoKeys()
    {
        QFETCH(QString, text);
        QVERIFY(!dateOfKey(text));
    }
};

QTEST_GUILESS_MAIN(tst_DateKey)
#include "tst_datekey.moc"

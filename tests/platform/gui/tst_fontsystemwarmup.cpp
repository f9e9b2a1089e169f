// The font system read ahead on its own thread, begun before the application as the program
// does it: the toolkit's font database is then whole, and the forms' faces are found.
#include "platform/gui/FontFaces.h"
#include "platform/gui/FontSystemWarmUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class tst_fontsystemwarmup : public QObject {
    Q_OBJECT
public:
    explicit tst_fontsystemwarmup(FontSystemWarmUp &warmUp)
        : warmUp_(warmUp)
    {
    }

private Q_SLOTS:
    void facesFoundAfterTheWarmUp_data();
    void facesFoundAfterTheWarmUp();
    void waitingAgainReturnsAtOnce();

private:
    FontSystemWarmUp &warmUp_;
};

void tst_fontsystemwarmup::facesFoundAfterTheWarmUp_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the entry's face") << "ＭＳ 明朝"
                                      << "IPAMincho";
    QTest::newRow("the forms' face") << "ＭＳ Ｐゴシック"
                                     << "IPAPGothic";
    QTest::newRow("the date's face") << "ＭＳ ゴシック"
                                     << "IPAGothic";
}

void tst_fontsystemwarmup::facesFoundAfterTheWarmUp()
{
    QFETCH(QString, face);
    QFETCH(QString, shown);
    QVERIFY(QFontDatabase::families().contains(shown));
    QVERIFY(!QFontDatabase::families(QFontDatabase::Japanese).isEmpty());
    QCOMPARE(QFontInfo(FontFaces::font(face, 11.25)).family(), shown);
}

void tst_fontsystemwarmup::waitingAgainReturnsAtOnce()
{
    warmUp_.wait();
    warmUp_.wait();
    QVERIFY(!QFontDatabase::families().isEmpty());
}

int main(int argc, char *argv[])
{
    FontSystemWarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.wait();
    tst_fontsystemwarmup tests(warmUp);
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_fontsystemwarmup.moc"

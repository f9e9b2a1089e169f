/*
 * Runs the main window's font action and checks what it does to the entry box's font, to the
 * [font] section of larkpage.ini and to the font the next dialog opens on. Most tests queue an
 * answer on the fixture's scripted dialogs, a QFont for a choice or std::nullopt for a cancel, and
 * then trigger mnufont. One test builds the window itself so that the real dialog can be driven
 * with keys and clicks. Whatever answers the dialog has to be set up before the action is
 * triggered, and larkpage.ini has to be written before the window starts.
 */
#include "MainWindowFixture.h"

#include "support/NextModal.h"
#include "ui/dialogs/QtDialogs.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QPlainTextEdit>
#include <QTest>

namespace {

// The size goes in through setPointSizeF because the tests use fractions such as 10.5 and 11.25,
// which the integer setPointSize could not hold.
QFont chosenFont(const QString &family, qreal points, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The scripted dialogs, but the font dialog is the real one.
class RealFontDialog : public ScriptedDialogs {
public:
    // Only the font dialog is overridden, so any other dialog the window asks for still goes to
    // the scripted base class.
    bool showFont(QWidget *parent, FontDialogState &state) override
    {
        return QtDialogs().showFont(parent, state);
    }
};

// Answers the next font dialog: picks the face shown as face, types size, then OK or Cancel.
// Records what the dialog opened on.
void answerFontDialog(
    const QString &face, const QString &size, bool ok, QString *openedFace, QString *openedSize)
{
    // The handler runs after this function has returned, so it captures by value: face and size
    // are copied, but openedFace and openedSize are copied as pointers. The caller's two strings
    // must therefore outlive the dialog.
    onNextModal("FontDialog", [=](QWidget *dialog) {
        auto *faces = dialog->findChild<QListWidget *>(QStringLiteral("faceList"));
        auto *sizeEdit = dialog->findChild<QLineEdit *>(QStringLiteral("sizeEdit"));
        *openedFace = faces->currentItem() ? faces->currentItem()->text() : QString();
        *openedSize = sizeEdit->text();
        // Matches the face as the list displays it, for example "IPAゴシック" and not the family name
        // "IPAGothic" that is stored. Without a match the current row stays selected.
        const QList<QListWidgetItem *> found = faces->findItems(face, Qt::MatchExactly);
        if (!found.isEmpty())
            faces->setCurrentItem(found.first());
        // The old size has to go first: keys are inserted into the existing text, so typing 10.5
        // without this would mix it with the 11.25 already there.
        sizeEdit->selectAll();
        QTest::keyClick(sizeEdit, Qt::Key_Delete);
        QTest::keyClicks(sizeEdit, size);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
        QTest::mouseClick(
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    });
}

} // namespace

class tst_frmmain_font : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreAtLoad_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // The name decides whether the section counts at all: without it, size 20, bold and italic
        // are dropped together and the box keeps the layout's IPAMincho at 11.25.
        QTest::newRow("no name: the layout font, even with other keys")
            << QByteArray("size=20\r\nbold=True\r\nitalic=True\r\n") << "IPAMincho" << 11.25
            << false << false;
        QTest::newRow("empty name")
            << QByteArray("name=\r\nsize=20\r\n") << "IPAMincho" << 11.25 << false << false;
        QTest::newRow("all keys") << QByteArray(
            "name=IPAGothic\r\nsize=10.5\r\nbold=True\r\nitalic=False\r\n")
                                  << "IPAGothic" << 10.5 << true << false;
        QTest::newRow("italic only")
            << QByteArray("name=IPAMincho\r\nsize=12\r\nbold=False\r\nitalic=True\r\n")
            << "IPAMincho" << 12.0 << false << true;
        // With a name present, each bad value falls back on its own: IPAGothic is still taken,
        // "big" leaves the layout's 11.25 points, and neither "maybe" nor "1" turns a style on.
        QTest::newRow("invalid values ignored")
            << QByteArray("name=IPAGothic\r\nsize=big\r\nbold=maybe\r\nitalic=1\r\n") << "IPAGothic"
            << 11.25 << false << false;
    }
    void restoreAtLoad()
    {
        QFETCH(QByteArray, section);
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        MainWindowFixture f;
        // Written before start() because the font is restored while the window loads. The section
        // header is added here, so the rows hold only the keys under it.
        f.t.programFolder.write(QStringLiteral("larkpage.ini"), "[font]\r\n" + section);
        QVERIFY(f.start());
        const QFont font = f.text()->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }

    void chooseStoresAppliesAndRestores_data()
    {
        // Besides the font, each row gives the exact text expected in the file: a whole size has
        // no decimals (12 becomes "12"), fractions are kept ("11.25"), and the styles are written
        // as "True" or "False".
        QTest::addColumn<QFont>("chosen");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("italic");
        QTest::newRow("10.5 points") << chosenFont("IPAMincho", 10.5, false, false) << "10.5"
                                     << "False"
                                     << "False";
        QTest::newRow("bold") << chosenFont("IPAGothic", 12, true, false) << "12"
                              << "True"
                              << "False";
        QTest::newRow("italic, 11.25") << chosenFont("IPAPGothic", 11.25, false, true) << "11.25"
                                       << "False"
                                       << "True";
    }
    void chooseStoresAppliesAndRestores()
    {
        QFETCH(QFont, chosen);
        QFETCH(QString, size);
        QFETCH(QString, bold);
        QFETCH(QString, italic);
        MainWindowFixture f;
        QVERIFY(f.start());
        f.t.dialogs.nextFont(chosen);
        f.trigger("mnufont");

        QCOMPARE(f.t.settings.iniread("font", "name"), chosen.family());
        QCOMPARE(f.t.settings.iniread("font", "size"), size);
        QCOMPARE(f.t.settings.iniread("font", "bold"), bold);
        QCOMPARE(f.t.settings.iniread("font", "italic"), italic);
        // The first pass checks the box right after the choice. The start() that ends it loads the
        // window again, so the second pass checks the font restored from the file.
        for (int run = 0; run < 2; ++run) {
            const QFont applied = f.text()->font();
            QCOMPARE(applied.family(), chosen.family());
            QCOMPARE(applied.pointSizeF(), chosen.pointSizeF());
            QCOMPARE(applied.bold(), chosen.bold());
            QCOMPARE(applied.italic(), chosen.italic());
            QVERIFY(f.start()); // the next start restores it
        }
    }

    void secondDialogShowsTheFirstChoice()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QFont first = chosenFont("IPAGothic", 14, true, false);
        f.t.dialogs.nextFont(first);
        f.trigger("mnufont");
        f.t.dialogs.nextFont(chosenFont("IPAMincho", 9, false, false));
        f.trigger("mnufont");
        QCOMPARE(f.t.dialogs.fontDialogs.size(), 2);
        // used is false for a dialog opened before any choice was made, and true once an earlier
        // choice supplies the font.
        QVERIFY(!f.t.dialogs.fontDialogs[0].used);
        QVERIFY(f.t.dialogs.fontDialogs[1].used);
        // The second dialog was answered with IPAMincho at 9 points, yet its record must hold the
        // font it opened on, which is the first choice: IPAGothic, 14 points, bold.
        QCOMPARE(f.t.dialogs.fontDialogs[1].font, first);
        QCOMPARE(f.t.settings.iniread("font", "name"), QStringLiteral("IPAMincho"));
    }

    void firstDialogOpensOnTheEntrysFont_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        // An empty section means no larkpage.ini is written, so the dialog has only the layout's
        // font to open on.
        QTest::newRow("the layout's font, as Linux draws it")
            << QByteArray() << "IPAMincho" << 11.25 << false;
        QTest::newRow("the restored font")
            << QByteArray("[font]\r\nname=IPAGothic\r\nsize=10.5\r\nbold=True\r\n") << "IPAGothic"
            << 10.5 << true;
    }
    void firstDialogOpensOnTheEntrysFont()
    {
        QFETCH(QByteArray, section);
        QFETCH(QString, family);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        MainWindowFixture f;
        if (!section.isEmpty())
            f.t.programFolder.write(QStringLiteral("larkpage.ini"), section);
        QVERIFY(f.start());
        // Cancelling is enough here, since only the font handed to the dialog is examined.
        f.t.dialogs.nextFont(std::nullopt);
        f.trigger("mnufont");
        QCOMPARE(f.t.dialogs.fontDialogs.size(), 1);
        const QFont shown = f.t.dialogs.fontDialogs[0].font;
        QCOMPARE(shown.family(), family);
        QCOMPARE(shown.pointSizeF(), points);
        QCOMPARE(shown.bold(), bold);
    }

    void realDialogStoresDecimalSizesAsText_data()
    {
        QTest::addColumn<QString>("size");
        QTest::newRow("10.5") << "10.5";
        QTest::newRow("11.25") << "11.25";
    }
    void realDialogStoresDecimalSizesAsText()
    {
        QFETCH(QString, size);
        // Set up by hand rather than with MainWindowFixture, so that the window's services carry
        // RealFontDialog. The dialogs and services are declared before the window and so are
        // destroyed after it.
        TestServices t;
        t.clock.pin(QDateTime(QDate(2002, 11, 5), QTime(9, 0)));
        t.selection.homefolder = t.programFolder.path();
        t.months.SetFolder(t.programFolder.folder().pathWithSeparator());
        RealFontDialog dialogs;
        AppServices services = t.services(dialogs);
        frmmain window(services);
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction *mnufont = window.findChild<QAction *>(QStringLiteral("mnufont"));

        QString openedFace;
        QString openedSize;
        answerFontDialog(QStringLiteral("IPAゴシック"), size, true, &openedFace, &openedSize);
        mnufont->trigger();
        QCOMPARE(openedFace, QStringLiteral("IPA明朝")); // the layout's face, as Linux shows it
        QCOMPARE(openedSize, QStringLiteral("11.25"));
        // The list shows the Japanese face name, but the setting holds the family name IPAGothic.
        QCOMPARE(t.settings.iniread("font", "name"), QStringLiteral("IPAGothic"));
        QCOMPARE(t.settings.iniread("font", "size"), size);
        QCOMPARE(t.settings.iniread("font", "bold"), QStringLiteral("False"));
        const auto *box = window.findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
        QCOMPARE(box->font().pointSizeF(), size.toDouble());

        // The next use opens on that choice; a cancel there changes nothing.
        const QByteArray stored = t.programFolder.read(QStringLiteral("larkpage.ini"));
        // Picks another face and types 20 before cancelling, so the unchanged file and box below
        // show that edits made in the dialog are dropped, not merely that nothing was edited.
        answerFontDialog(
            QStringLiteral("IPA明朝"), QStringLiteral("20"), false, &openedFace, &openedSize);
        mnufont->trigger();
        QCOMPARE(openedFace, QStringLiteral("IPAゴシック"));
        QCOMPARE(openedSize, size);
        QCOMPARE(t.programFolder.read(QStringLiteral("larkpage.ini")), stored);
        QCOMPARE(box->font().pointSizeF(), size.toDouble());
        QVERIFY(t.dialogs.messages.isEmpty());
    }

    void cancelStoresAndAppliesNothing()
    {
        MainWindowFixture f;
        QVERIFY(f.start());
        const QFont before = f.text()->font();
        f.t.dialogs.nextFont(std::nullopt);
        f.trigger("mnufont");
        QCOMPARE(f.text()->font(), before);
        // The file must not even exist: neither starting the window nor a cancelled dialog may
        // create it.
        QVERIFY(!f.t.programFolder.exists(QStringLiteral("larkpage.ini")));

        // Also after an earlier choice: neither the setting nor the box change.
        f.t.dialogs.nextFont(chosenFont("IPAGothic", 13, false, false));
        f.trigger("mnufont");
        // Keeps the whole file as bytes, so a cancel that rewrote any part of it differently would
        // be noticed.
        const QByteArray settings = f.t.programFolder.read(QStringLiteral("larkpage.ini"));
        const QFont chosen = f.text()->font();
        f.t.dialogs.nextFont(std::nullopt);
        f.trigger("mnufont");
        QCOMPARE(f.t.programFolder.read(QStringLiteral("larkpage.ini")), settings);
        QCOMPARE(f.text()->font(), chosen);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_frmmain_font)
#include "tst_frmmain_font.moc"

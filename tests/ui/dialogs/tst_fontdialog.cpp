/*
 * Checks the entry font dialog in two ways: built directly and worked through its child widgets,
 * and shown as a modal window by QtDialogs::showFont, which takes the font in and hands it back in
 * a FontDialogState. The helpers find the widgets by object name and send mouse, key and input
 * method events, so the dialog reacts through its own signal handling as it would for a user. The
 * expected names need the IPA fonts to be installed.
 */
#include "platform/gui/FontFaces.h"
#include "support/NextModal.h"
#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/QtDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// FontFaces::font takes only the family and the size, so bold and italic are set on the font it
// returns.
QFont font(const QString &family, qreal points, bool bold = false, bool italic = false)
{
    QFont font = FontFaces::font(family, points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Looks up a child by type and object name together. A missing one ends the whole test program
// with its name, so callers can use the result without a null check.
template <typename T> T *part(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no %s in the font dialog", name);
    return widget;
}

// Empty when the list has no current row, which is what the size list shows for a size it lacks.
QString currentText(const QWidget &dialog, const char *list)
{
    const QListWidgetItem *item = part<QListWidget>(dialog, list)->currentItem();
    return item ? item->text() : QString();
}

// The OK button is fetched by its standard role from the button box, so it needs no object name.
QPushButton *okButton(const QWidget &dialog)
{
    return part<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
}

// Replaces the whole size text: what is there is selected and deleted first, or the new digits
// would be added to the old ones.
void typeSize(const QWidget &dialog, const QString &text)
{
    QLineEdit *size = part<QLineEdit>(dialog, "sizeEdit");
    size->selectAll();
    QTest::keyClick(size, Qt::Key_Delete);
    // An empty text counts as ASCII too, since all_of is true for an empty range; no key is then
    // sent and the box stays cleared.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        QTest::keyClicks(size, text);
        return;
    }
    // Full-width text comes from the input method.
    QInputMethodEvent event;
    // sendEvent delivers at once, so the text is in the box when this returns and the event can
    // live on the stack.
    event.setCommitString(text);
    QApplication::sendEvent(size, &event);
}

void selectText(QListWidget *list, const QString &text)
{
    // An exact match is needed because some entries begin others: 10 must not find 10.5.
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no item %s", qPrintable(text));
    // visualItemRect is given in the viewport's coordinates, so the click has to go to the
    // viewport and not to the list itself.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

} // namespace

// The entry font dialog through its own widgets, and the real dialog as the font command shows
// it.
class tst_fontdialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The face column holds the name shown in the list, which can differ from the family the font
    // was made with: IPAGothic is shown as IPAゴシック.
    void opensOnTheGivenFont_data()
    {
        QTest::addColumn<QFont>("initial");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("size");
        QTest::newRow("the layout's font: its stand-in face, 11.25")
            << font("ＭＳ 明朝", 11.25) << "IPA明朝"
            << "標準"
            << "11.25";
        QTest::newRow("a stored face, bold italic 10.5")
            << font("IPAGothic", 10.5, true, true) << "IPAゴシック"
            << "太字 斜体"
            << "10.5";
        QTest::newRow("by its Japanese name, italic")
            << font("IPA P明朝", 12, false, true) << "IPA P明朝"
            << "斜体"
            << "12";
        // 13.5 is not among the listed sizes, so it may appear in the edit box only.
        QTest::newRow("a size the list lacks") << font("IPAPGothic", 13.5, true) << "IPA Pゴシック"
                                               << "太字"
                                               << "13.5";
    }
    void opensOnTheGivenFont()
    {
        QFETCH(QFont, initial);
        QFETCH(QString, face);
        QFETCH(QString, style);
        QFETCH(QString, size);
        FontDialog dialog(initial);
        QCOMPARE(currentText(dialog, "faceList"), face);
        QCOMPARE(part<QLineEdit>(dialog, "faceEdit")->text(), face);
        QCOMPARE(currentText(dialog, "styleList"), style);
        QCOMPARE(part<QLineEdit>(dialog, "sizeEdit")->text(), size);
        const QListWidgetItem *listed = part<QListWidget>(dialog, "sizeList")->currentItem();
        // For 13.5 no row may be current; for the others the current row must carry the same text
        // as the edit box.
        QCOMPARE(listed ? listed->text() : QString(), size == "13.5" ? QString() : size);
        QVERIFY(okButton(dialog)->isEnabled());
        // OK at once gives back what it opened on.
        const QFont chosen = dialog.selectedFont();
        QCOMPARE(chosen.pointSizeF(), size.toDouble());
        QCOMPARE(chosen.bold(), initial.bold());
        QCOMPARE(chosen.italic(), initial.italic());
        // QFontInfo reports the font really in use, so two fonts asked for under different names
        // compare equal when they lead to the same face.
        QCOMPARE(QFontInfo(chosen).family(), QFontInfo(initial).family());
    }

    // Takes the Japanese families from the font database and not from a fixed list, so other
    // installed fonts do not upset the order check.
    void listsJapaneseFacesFirstByTheirJapaneseNames()
    {
        FontDialog dialog(font("ＭＳ 明朝", 11.25));
        const QListWidget *faces = part<QListWidget>(dialog, "faceList");
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        QVERIFY(!japanese.isEmpty());
        QVERIFY(faces->count() > japanese.size()); // the other faces follow
        QStringList shown;
        for (int row = 0; row < faces->count(); ++row) {
            // An item shows the Japanese name as its text and keeps the family name under
            // UserRole; only the latter can be compared with the font database.
            const QString family = faces->item(row)->data(Qt::UserRole).toString();
            // Compares two truths at once: with n Japanese families, rows 0 to n-1 must hold one
            // of them and the rows from n on must not.
            QCOMPARE(japanese.contains(family), row < japanese.size());
            shown << faces->item(row)->text();
        }
        for (const QString name : { "IPA明朝", "IPAゴシック", "IPA P明朝", "IPA Pゴシック" })
            QVERIFY2(shown.contains(name), qPrintable(shown.join(',')));
        QCOMPARE(currentText(dialog, "styleList"), QStringLiteral("標準"));
        QStringList styles;
        // The four styles are fixed in this order, upright before italic and regular before bold,
        // whichever face is chosen on opening.
        for (int row = 0; row < 4; ++row)
            styles << part<QListWidget>(dialog, "styleList")->item(row)->text();
        QCOMPARE(styles, (QStringList { "標準", "斜体", "太字", "太字 斜体" }));
        QStringList sizes;
        const QListWidget *sizeList = part<QListWidget>(dialog, "sizeList");
        for (int row = 0; row < sizeList->count(); ++row)
            sizes << sizeList->item(row)->text();
        QCOMPARE(sizes,
            (QStringList { "8", "9", "10", "10.5", "11", "11.25", "12", "14", "16", "18", "20",
                "24", "28", "36", "48", "72" }));
    }

    // The accepted sizes run from 1 to 1638, both included; the rows on either side of the limits
    // pin that down.
    void typedSizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("points"); // 0: refused
        QTest::newRow("10.5") << "10.5" << 10.5;
        QTest::newRow("11.25") << "11.25" << 11.25;
        QTest::newRow("smallest") << "1" << 1.0;
        QTest::newRow("largest") << "1638" << 1638.0;
        // Full-width digits and the full-width point have to be read as 12.5; typeSize commits
        // them through the input method path.
        QTest::newRow("full-width digits") << "１２．５" << 12.5;
        QTest::newRow("0") << "0" << 0.0;
        QTest::newRow("2000") << "2000" << 0.0;
        // Half a point over the limit is refused, not rounded down to 1638.
        QTest::newRow("just above the largest") << "1638.5" << 0.0;
        QTest::newRow("negative") << "-3" << 0.0;
        QTest::newRow("not a number") << "大" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void typedSizes()
    {
        QFETCH(QString, typed);
        QFETCH(double, points);
        FontDialog dialog(font("IPAGothic", 12));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        typeSize(dialog, typed);
        // From here on points > 0 decides what is expected: OK enabled, no problem text, the size
        // taken over and Return accepted, or none of these.
        QCOMPARE(okButton(dialog)->isEnabled(), points > 0);
        QCOMPARE(part<QLabel>(dialog, "sizeProblem")->text().isEmpty(), points > 0);
        if (points > 0) {
            QCOMPARE(dialog.selectedFont().pointSizeF(), points);
            QCOMPARE(part<QLabel>(dialog, "sample")->font().pointSizeF(), points);
        }
        // Return does not accept a refused size.
        QTest::keyClick(part<QLineEdit>(dialog, "sizeEdit"), Qt::Key_Return);
        // A QDialog's result stays Rejected until it is accepted, so a refused size must leave it
        // there after Return.
        QCOMPARE(dialog.result() == QDialog::Accepted, points > 0);
    }

    void sampleFollowsEveryChange()
    {
        FontDialog dialog(font("IPAGothic", 12));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QLabel *sample = part<QLabel>(dialog, "sample");
        QCOMPARE(sample->text(), QStringLiteral("あア亜Aa 12"));
        QCOMPARE(QFontInfo(sample->font()).family(), QStringLiteral("IPAGothic"));

        // The list is clicked by its Japanese name, but the font that comes out carries the family
        // name IPAMincho.
        selectText(part<QListWidget>(dialog, "faceList"), QStringLiteral("IPA明朝"));
        QCOMPARE(sample->font().family(), QStringLiteral("IPAMincho"));
        selectText(part<QListWidget>(dialog, "styleList"), QStringLiteral("太字 斜体"));
        QVERIFY(sample->font().bold());
        QVERIFY(sample->font().italic());
        selectText(part<QListWidget>(dialog, "sizeList"), QStringLiteral("10.5"));
        QCOMPARE(part<QLineEdit>(dialog, "sizeEdit")->text(), QStringLiteral("10.5"));
        QCOMPARE(sample->font().pointSizeF(), 10.5);
        // The link works in both directions: a clicked size fills the edit box, and a typed one
        // that is listed becomes the current row.
        typeSize(dialog, QStringLiteral("20"));
        QCOMPARE(sample->font().pointSizeF(), 20.0);
        QCOMPARE(currentText(dialog, "sizeList"), QStringLiteral("20"));

        // Typing a face name picks the first face it begins.
        QLineEdit *faceEdit = part<QLineEdit>(dialog, "faceEdit");
        faceEdit->clear();
        // IPA P明朝 and IPA Pゴシック both begin like this, so the check below asks only for the common
        // beginning.
        QTest::keyClicks(faceEdit, QStringLiteral("IPA P"));
        QVERIFY(currentText(dialog, "faceList").startsWith(QStringLiteral("IPA P")));
        QCOMPARE(dialog.selectedFont().family(), sample->font().family());
    }

    // The chosen column is both the expected return value of showFont and the sign that the state
    // must have changed.
    void realDialogAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("Escape") << "escape" << false;
    }
    void realDialogAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, chosen);
        FontDialogState state;
        state.font = font("IPAGothic", 12);
        const FontDialogState before = state;
        QString title;
        onNextModal("FontDialog", [&](QWidget *dialog) {
            title = dialog->windowTitle();
            // Face and size are changed before any of the answers, so that cancelling, closing and
            // Escape have something to throw away.
            selectText(part<QListWidget>(*dialog, "faceList"), QStringLiteral("IPA明朝"));
            typeSize(*dialog, QStringLiteral("10.5"));
            if (answer == "ok")
                QTest::mouseClick(okButton(*dialog), Qt::LeftButton);
            else if (answer == "cancel")
                QTest::mouseClick(
                    part<QDialogButtonBox>(*dialog, "buttons")->button(QDialogButtonBox::Cancel),
                    Qt::LeftButton);
            else if (answer == "close")
                dialog->close();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        // Returns only after the handler above has closed the dialog, so the handler must already
        // be registered by now.
        QCOMPARE(QtDialogs().showFont(nullptr, state), chosen);
        QCOMPARE(title, QStringLiteral("フォント"));
        if (chosen) {
            QCOMPARE(state.font.family(), QStringLiteral("IPAMincho"));
            QCOMPARE(state.font.pointSizeF(), 10.5);
            QVERIFY(state.used);
        } else {
            // Any answer but OK has to leave both the font and the used flag as they were in the
            // copy taken before.
            QCOMPARE(state.font, before.font);
            QCOMPARE(state.used, before.used);
        }
    }
};

QTEST_MAIN(tst_fontdialog)
#include "tst_fontdialog.moc"

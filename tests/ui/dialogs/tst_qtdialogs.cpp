/*
 * Checks what the user reads and gets back from the message box, the file dialogs, a text box's
 * context menu and the filter strings. The modal cases register a handler with onNextModal and
 * then make the call that blocks: the handler copies texts from the live dialog into locals of the
 * slot and answers it, and the checks run once the call has returned. The translation belongs to
 * the one QApplication the slots share, so the English check has to run before
 * translationIsInstalled and the Japanese ones after it. The filter cases at the end need no
 * dialog.
 */
#include "app/ToolkitTranslation.h"
#include "support/NextModal.h"
#include "ui/dialogs/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Takes out every '&', not just the one that marks the access key. "はい(&Y)" becomes "はい(Y)" with
// its letter left in, which is why translated texts are mostly compared with startsWith.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Keeps the order of box.buttons(), on which the callers rely: index 0 is compared with the Yes
// text and index 1 with the No text.
QStringList buttonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (const QAbstractButton *button : box.buttons())
        texts << withoutMnemonic(button->text());
    return texts;
}

} // namespace

// The real dialogs, as the program shows them, with Qt's Japanese translation loaded as at
// start-up. The slots run in order: the first one still has no translation.
class tst_qtdialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingTranslationLeavesTheToolkitAsItIs()
    {
        // The folder exists but holds no translation file, so install has nothing to load and must
        // report false.
        QTemporaryDir empty;
        QVERIFY(!ToolkitTranslation::install(*qApp, empty.path()));
        // The box is built but not shown, so no modal handler is needed. It has no parent, so the
        // unique_ptr is what deletes it.
        const std::unique_ptr<QMessageBox> box = QtDialogs::yesNoBox(nullptr, QStringLiteral("q"));
        QCOMPARE(buttonTexts(*box), (QStringList { "Yes", "No" }));
    }

    void translationIsInstalled()
    {
        // Tested ahead of install so that a machine without the package fails with the package's
        // name and not with a bare false.
        QVERIFY2(QFileInfo::exists(ToolkitTranslation::defaultFolder() + "/qtbase_ja.qm"),
            "qt6-translations-l10n is not installed (scripts/setup-debian.sh installs it)");
        QVERIFY(ToolkitTranslation::install(*qApp));
    }

    void yesNoQuestionAnswersInJapanese_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("answer");
        // The text serves twice: as the row's name and as the start of the button to press. The
        // second column is what askYesNo must return for that press.
        QTest::newRow("はい") << "はい" << true;
        QTest::newRow("いいえ") << "いいえ" << false;
    }
    void yesNoQuestionAnswersInJapanese()
    {
        QFETCH(QString, click);
        QFETCH(bool, answer);
        QStringList shown;
        QString title;
        QString text;
        QString defaultButton;
        // Has to be registered before askYesNo, which does not return until the box is closed. The
        // locals captured by reference outlive that call.
        onNextModal("QMessageBox", [&](QWidget *modal) {
            auto *box = static_cast<QMessageBox *>(modal);
            shown = buttonTexts(*box);
            title = box->windowTitle();
            text = box->text();
            // Without a default button this stays an empty string, so the check after the call
            // fails and no null pointer is followed.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            bool clicked = false;
            for (QAbstractButton *button : box->buttons()) {
                // A click ends the box, so the flag lets just the first match be pressed while the
                // loop runs on.
                if (!clicked && withoutMnemonic(button->text()).startsWith(click)) {
                    button->click();
                    clicked = true;
                }
            }
            // No such button (the translation missing): closed, so the checks below fail
            // instead of the box waiting for ever.
            if (!clicked)
                box->reject();
        });
        QCOMPARE(QtDialogs().askYesNo(nullptr, QStringLiteral("これを既定のテンプレートにするか")),
            answer);
        // Comes before the two lines that read index 0 and 1: a failed QCOMPARE leaves the slot,
        // so a short list is not read past its end.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].startsWith(QStringLiteral("はい")), qPrintable(shown.join(',')));
        QVERIFY2(shown[1].startsWith(QStringLiteral("いいえ")), qPrintable(shown.join(',')));
        // Read before the click, so it is はい in both rows, also in the one that answers いいえ.
        QVERIFY(withoutMnemonic(defaultButton).startsWith(QStringLiteral("はい")));
        QCOMPARE(title, QStringLiteral("larkpage"));
        QCOMPARE(text, QStringLiteral("これを既定のテンプレートにするか"));
    }

    void fileDialogReadsJapaneseAndShowsTheFilterOnce_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("acceptText");
        QTest::newRow("open") << false << "開く";
        QTest::newRow("save") << true << "保存";
    }
    void fileDialogReadsJapaneseAndShowsTheFilterOnce()
    {
        QFETCH(bool, save);
        QFETCH(QString, acceptText);
        // Both rows need the file to be there: opening accepts an existing name, and saving asks
        // about replacing only then. Its content does not matter, so it is closed empty.
        QTemporaryDir folder;
        QFile existing(folder.filePath(QStringLiteral("日記.tpr")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        QMap<QString, QString> labels;
        QStringList buttons;
        QStringList filters;
        QStringList replaceButtons;
        onNextModal("QFileDialog", [&](QWidget *modal) {
            auto *dialog = static_cast<QFileDialog *>(modal);
            // These are the object names inside Qt's own widget dialog. A dialog drawn by the
            // platform has no such children, and findChild would give null here.
            for (const QString name : { "lookInLabel", "fileNameLabel", "fileTypeLabel" })
                labels[name] = withoutMnemonic(dialog->findChild<QLabel *>(name)->text());
            for (const QPushButton *button :
                dialog->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>())
                buttons << withoutMnemonic(button->text());
            const auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            // Takes the whole list, so the one-element comparison below also fails on a doubled or
            // additional entry.
            for (int i = 0; i < types->count(); ++i)
                filters << types->itemText(i);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->setText(QStringLiteral("日記.tpr"));
            // Registered while the file dialog is still open and before Return is pressed: the
            // question comes up during the handling of that key, and a later registration would
            // miss it.
            if (save) {
                // The file exists: the dialog asks whether to replace it.
                onNextModal("QMessageBox", [&](QWidget *question) {
                    auto *box = static_cast<QMessageBox *>(question);
                    replaceButtons = buttonTexts(*box);
                    box->button(QMessageBox::Yes)->click();
                });
            }
            QTest::keyClick(name, Qt::Key_Return);
        });
        FileDialogState state;
        state.initDir = folder.path();
        // Label and pattern are parted by '|'. The label already ends in its pattern, so the box
        // must show "テンプレート(*.tpr)" and not "テンプレート(*.tpr) (*.tpr)".
        state.filter = QStringLiteral("テンプレート(*.tpr)|*.tpr");
        QtDialogs dialogs;
        QVERIFY(save ? dialogs.showSave(nullptr, state) : dialogs.showOpen(nullptr, state));

        // The state works both ways: the folder and filter go in, and the chosen path comes back
        // in fileName with native separators.
        QCOMPARE(state.fileName, QDir::toNativeSeparators(folder.filePath("日記.tpr")));
        QCOMPARE(labels.value("lookInLabel"), QStringLiteral("ファイルの場所:"));
        QVERIFY2(labels.value("fileNameLabel").startsWith(QStringLiteral("ファイル名")),
            qPrintable(labels.value("fileNameLabel")));
        QVERIFY2(labels.value("fileTypeLabel").startsWith(QStringLiteral("ファイルの種類")),
            qPrintable(labels.value("fileTypeLabel")));
        QVERIFY2(std::any_of(buttons.cbegin(), buttons.cend(),
                     [&](const QString &button) { return button.startsWith(acceptText); }),
            qPrintable(buttons.join(',')));
        QVERIFY2(buttons.contains(QStringLiteral("キャンセル")), qPrintable(buttons.join(',')));
        QCOMPARE(filters, QStringList { QStringLiteral("テンプレート(*.tpr)") });
        // Opening asks nothing, so replaceButtons stays empty in that row.
        if (save) {
            QCOMPARE(replaceButtons.size(), 2);
            QVERIFY2(replaceButtons.join(',').contains(QStringLiteral("はい")),
                qPrintable(replaceButtons.join(',')));
        }
    }

    void textBoxMenuReadsJapanese()
    {
        QPlainTextEdit box;
        // Qt builds this menu by itself, so its wording comes from the loaded translation and not
        // from the program. The caller owns it, hence the unique_ptr.
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList items;
        // Qt may put the shortcut after a tab, as in "コピー(&C)\tCtrl+C"; section keeps the part
        // before it. Separators add empty strings, which match nothing wanted.
        for (const QAction *action : menu->actions())
            items << withoutMnemonic(action->text()).section(QLatin1Char('\t'), 0, 0);
        for (const QString wanted : { "元に戻す", "切り取り", "コピー", "貼り付け" }) {
            QVERIFY2(std::any_of(items.cbegin(), items.cend(),
                         [&](const QString &item) { return item.startsWith(wanted); }),
                qPrintable(wanted + " not in " + items.join(',')));
        }
    }

    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("label already shows its pattern")
            << "テンプレート(*.tpr)|*.tpr" << QStringList { "テンプレート(*.tpr)" };
        // The patterns are joined with blanks in place of ';' and put in parentheses after the
        // label, the form Qt reads: "*.txt;*.log" becomes "(*.txt *.log)".
        QTest::newRow("plain label gets its patterns")
            << "Text|*.txt;*.log" << QStringList { "Text (*.txt *.log)" };
        QTest::newRow("label naming other patterns keeps both")
            << "Old(*.tpr)|*.txt" << QStringList { "Old(*.tpr) (*.txt)" };
        // Four fields make two pairs, and the choice is made pair by pair: A already names *.a and
        // stays as it is, B does not and gets " (*.b)".
        QTest::newRow("two entries") << "A(*.a)|*.a|B|*.b" << QStringList { "A(*.a)", "B (*.b)" };
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QCOMPARE(QtDialogs::nameFilters(filter), shown);
    }
};

QTEST_MAIN(tst_qtdialogs)
#include "tst_qtdialogs.moc"

/*
 * Shows each question as a modal dialog on the stack or in a unique_ptr and turns the outcome into
 * a bool. The state, folder and password arguments carry the starting values in, where the dialog
 * has any, and the choice out; they are written only after the user accepts, so a cancel leaves
 * the caller's values as they were. Open and Save share showFileDialog, which differs between them
 * only in its accept mode and file mode.
 */
#include "ui/dialogs/QtDialogs.h"

#include "ui/dialogs/FontDialog.h"
#include "ui/dialogs/PasswordDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QString Title = QStringLiteral("larkpage");

bool showFileDialog(QWidget *parent, FileDialogState &state, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, Title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(
        mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt's own dialog, which reads Japanese through the toolkit's translation whatever the
    // desktop's language; a native one would follow the desktop's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog itself asks before an existing file is replaced, but only about the name it
    // returns. A caller that changes the name afterwards has to ask again.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // The name the Japanese common dialogs gave the folder box; Qt's translation says アドレス.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
    dialog.setNameFilters(QtDialogs::nameFilters(state.filter));
    if (!state.initDir.isEmpty())
        dialog.setDirectory(state.initDir);
    // initDir wins over the file's own folder: with initDir "/b" and fileName "/a/x.txt" the
    // dialog opens in "/b" with "x.txt" filled in. Only without an initDir does it open in "/a".
    if (!state.fileName.isEmpty()) {
        if (state.initDir.isEmpty())
            dialog.setDirectory(QFileInfo(state.fileName).absolutePath());
        dialog.selectFile(QFileInfo(state.fileName).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

} // namespace

// "Text|*.txt;*.md" splits into a label and its patterns and becomes "Text (*.txt *.md)". The
// semicolons turn into spaces because Qt separates patterns that way.
QStringList QtDialogs::nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Stepping by pairs drops a last label that has no pattern, and a filter without any "|" gives
    // an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &label = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A label that already ends in its patterns, as "テンプレート(*.tpr)" does, shows them
        // once: the dialog takes the patterns from the last parentheses either way.
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        result << (label.endsWith(shown) ? label : label + QLatin1Char(' ') + shown);
    }
    return result;
}

void QtDialogs::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, Title, text, QMessageBox::Ok, parent);
    box.exec();
}

std::unique_ptr<QMessageBox> QtDialogs::yesNoBox(QWidget *parent, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::NoIcon, Title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    return box;
}

bool QtDialogs::askYesNo(QWidget *parent, const QString &text)
{
    // The temporary box lives until the comparison is done, so it outlasts exec(). Anything but
    // Yes, Escape included, counts as no.
    return yesNoBox(parent, text)->exec() == QMessageBox::Yes;
}

bool QtDialogs::showOpen(QWidget *parent, FileDialogState &state)
{
    return showFileDialog(parent, state, QFileDialog::AcceptOpen);
}

bool QtDialogs::showSave(QWidget *parent, FileDialogState &state)
{
    return showFileDialog(parent, state, QFileDialog::AcceptSave);
}

bool QtDialogs::showFont(QWidget *parent, FontDialogState &state)
{
    FontDialog dialog(state.font, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state.font = dialog.selectedFont();
    state.used = true;
    return true;
}

bool QtDialogs::showFolder(QWidget *parent, QString &folder)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, Title, folder);
    // An empty string is how Qt reports a cancel here.
    if (chosen.isEmpty())
        return false;
    folder = QDir::toNativeSeparators(chosen);
    return true;
}

bool QtDialogs::askNewPassword(QWidget *parent, const QString &text, QString &password)
{
    PasswordDialog dialog(PasswordDialog::Kind::New, text, parent);
    // The return value alone tells a cancel; password then keeps whatever the caller had in it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.password();
    return true;
}

bool QtDialogs::askPassword(QWidget *parent, const QString &text, QString &password)
{
    PasswordDialog dialog(PasswordDialog::Kind::Existing, text, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    password = dialog.password();
    return true;
}

#include "platform/QtDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>

namespace {

const QString Title = QStringLiteral("larkpage");

bool showFileDialog(QWidget *parent, FileDialogState &state, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, Title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setNameFilters(QtDialogs::nameFilters(state.filter));
    if (!state.initDir.isEmpty())
        dialog.setDirectory(state.initDir);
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

QStringList QtDialogs::nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << parts.at(i) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result;
}

void QtDialogs::message(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, Title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogs::askYesNo(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, Title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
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
    QFontDialog dialog(parent);
    dialog.setWindowTitle(Title);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (state.used)
        dialog.setCurrentFont(state.font);
    // Only face, style and size are offered: the entry keeps no underline or strikeout, so the
    // dialog's effects box (the group holding its check boxes) is hidden.
    for (QCheckBox *effect : dialog.findChildren<QCheckBox *>()) {
        if (auto *group = qobject_cast<QGroupBox *>(effect->parentWidget()))
            group->hide();
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    state.font = dialog.selectedFont();
    state.used = true;
    return true;
}

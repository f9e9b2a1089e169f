#pragma once

#include "platform/gui/Dialogs.h"

#include <memory>

class QMessageBox;

// The real dialogs: QMessageBox, Qt's own QFileDialog, our FontDialog and PasswordDialog.
class QtDialogs : public Dialogs {
public:
    void message(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    bool showOpen(QWidget *parent, FileDialogState &state) override;
    bool showSave(QWidget *parent, FileDialogState &state) override;
    bool showFont(QWidget *parent, FontDialogState &state) override;
    bool showFolder(QWidget *parent, QString &folder) override;
    bool askNewPassword(QWidget *parent, const QString &text, QString &password) override;
    bool askPassword(QWidget *parent, const QString &text, QString &password) override;

    // "label|pattern;pattern|label2|..." as QFileDialog's name filters ("label (pattern pattern)").
    static QStringList nameFilters(const QString &filter);
    // The Yes/No question as askYesNo shows it, Yes the default.
    static std::unique_ptr<QMessageBox> yesNoBox(QWidget *parent, const QString &text);
};

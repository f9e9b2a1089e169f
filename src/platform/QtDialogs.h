#pragma once

#include "platform/Dialogs.h"

// The real dialogs: QMessageBox, QFileDialog and QFontDialog.
class QtDialogs : public Dialogs {
public:
    void message(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    bool showOpen(QWidget *parent, FileDialogState &state) override;
    bool showSave(QWidget *parent, FileDialogState &state) override;
    bool showFont(QWidget *parent, FontDialogState &state) override;

    // "label|pattern;pattern|label2|..." as QFileDialog's name filters ("label (pattern pattern)").
    static QStringList nameFilters(const QString &filter);
};

#pragma once

#include <QFont>
#include <QString>

class QWidget;

// A common Open or Save dialog object. It keeps its file name between uses, as the forms rely on.
struct FileDialogState {
    QString initDir; // folder to start in; "" lets the system choose
    QString filter; // "label|pattern[;pattern]" pairs, e.g. "テンプレート(*.tpr)|*.tpr"
    QString fileName; // the chosen file; after a cancel, what it held before
};

// A Font dialog object. It opens on font: the entry's font on its first use, afterwards the
// choice of its previous use in this run.
struct FontDialogState {
    QFont font;
    bool used = false; // false until the first accepted choice
};

// Message boxes and the common dialogs. Every form gets one; tests hand in a scripted one.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button only, titled "larkpage".
    virtual void message(QWidget *parent, const QString &text) = 0;
    // A question with Yes and No, Yes the default, titled "larkpage". True for Yes.
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
    // The Open and Save dialogs: true when the user chose a file, which is then in
    // state.fileName; false on cancel, state.fileName unchanged.
    virtual bool showOpen(QWidget *parent, FileDialogState &state) = 0;
    virtual bool showSave(QWidget *parent, FileDialogState &state) = 0;
    // The Font dialog (screen fonts, no effects): true with state.font set when the user chose
    // a font; false on cancel, state unchanged.
    virtual bool showFont(QWidget *parent, FontDialogState &state) = 0;
    // A folder dialog starting at folder: true with folder set to the chosen one; false on
    // cancel, folder unchanged.
    virtual bool showFolder(QWidget *parent, QString &folder) = 0;
    // A new password, typed twice under text with the rule it must meet shown; OK only once
    // both agree and meet it, or are both empty: true with password set ("" for none) on OK,
    // false on cancel.
    virtual bool askNewPassword(QWidget *parent, const QString &text, QString &password) = 0;
    // A password typed once under text, shown as dots: true with password set on OK, false
    // on cancel.
    virtual bool askPassword(QWidget *parent, const QString &text, QString &password) = 0;
};

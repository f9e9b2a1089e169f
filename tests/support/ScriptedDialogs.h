#pragma once

#include "platform/gui/Dialogs.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Dialogs answered from a script: each call takes the next queued answer of its kind and every
// call is recorded. A call with nothing queued fails the running test and answers "cancel"/"No".
class ScriptedDialogs : public Dialogs {
public:
    // Answers to queue before the action that shows the dialog.
    void nextYesNo(bool yes) { yesNo_.append(yes); }
    // A file name to choose in the next Open or Save dialog; nothing means Cancel.
    void nextFile(const std::optional<QString> &fileName) { files_.append(fileName); }
    // A font to choose in the next Font dialog; nothing means Cancel.
    void nextFont(const std::optional<QFont> &font) { fonts_.append(font); }
    // A folder to choose in the next folder dialog; nothing means Cancel.
    void nextFolder(const std::optional<QString> &folder) { folders_.append(folder); }
    // A password to give in the next password dialog (new or existing); nothing means Cancel.
    void nextPassword(const std::optional<QString> &password) { passwords_.append(password); }

    // What was shown, in order.
    QStringList messages; // texts of message() boxes
    QStringList questions; // texts of askYesNo() boxes
    QList<FileDialogState> openDialogs; // the state each Open dialog was shown with
    QList<FileDialogState> saveDialogs; // the state each Save dialog was shown with
    QList<FontDialogState> fontDialogs; // the state each Font dialog was shown with
    QStringList folderDialogs; // the folder each folder dialog started at
    QStringList newPasswordDialogs; // the texts of askNewPassword() dialogs
    QStringList passwordDialogs; // the texts of askPassword() dialogs

    // True when every queued answer has been used.
    bool allAnswersUsed() const
    {
        return yesNo_.isEmpty() && files_.isEmpty() && fonts_.isEmpty() && folders_.isEmpty()
            && passwords_.isEmpty();
    }

    void message(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    bool showOpen(QWidget *parent, FileDialogState &state) override;
    bool showSave(QWidget *parent, FileDialogState &state) override;
    bool showFont(QWidget *parent, FontDialogState &state) override;
    bool showFolder(QWidget *parent, QString &folder) override;
    bool askNewPassword(QWidget *parent, const QString &text, QString &password) override;
    bool askPassword(QWidget *parent, const QString &text, QString &password) override;

private:
    bool chooseFile(FileDialogState &state);
    bool givePassword(QString &password);

    QList<bool> yesNo_;
    QList<std::optional<QString>> files_;
    QList<std::optional<QFont>> fonts_;
    QList<std::optional<QString>> folders_;
    QList<std::optional<QString>> passwords_;
};

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The password dialog "パスワード": for a new password (Kind::New) two boxes, the password
// and its confirmation, with the rule under them and what is still wrong, OK only when they
// may be used (both empty means no password); for an existing one (Kind::Existing) a single
// box. The boxes show dots.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { New, Existing };

    PasswordDialog(Kind kind, const QString &text, QWidget *parent = nullptr);

    QString password() const;

private:
    void updateState();

    Kind kind_;
    QLineEdit *txtpassword;
    QLineEdit *txtconfirm = nullptr;
    QLabel *lblproblem = nullptr;
    QDialogButtonBox *buttons;
};

/*
 * Asks for a password and lets OK be pressed only while the typed text is acceptable. The
 * constructor builds the boxes for the given kind and connects their textChanged signals to
 * updateState, which works out the state of OK afresh after each edit. password() reads the first
 * box, so the caller takes it after exec() has returned Accepted and while the dialog still
 * exists.
 */
#include "ui/dialogs/PasswordDialog.h"

#include "backup/AutoBackupPassword.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordDialog::PasswordDialog(Kind kind, const QString &text, QWidget *parent)
    : QDialog(parent)
    , kind_(kind)
{
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(QStringLiteral("パスワード"));
    auto *layout = new QVBoxLayout(this);
    auto *lbltext = new QLabel(text, this);
    lbltext->setObjectName(QStringLiteral("lbltext"));
    lbltext->setWordWrap(true);
    layout->addWidget(lbltext);

    auto *form = new QFormLayout;
    txtpassword = new QLineEdit(this);
    txtpassword->setObjectName(QStringLiteral("txtpassword"));
    txtpassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("パスワード:"), txtpassword);
    // The second box and the problem label exist for Kind::New alone. For Kind::Existing both
    // pointers stay null, so code that uses them must test kind_ first, as updateState does.
    if (kind_ == Kind::New) {
        txtconfirm = new QLineEdit(this);
        txtconfirm->setObjectName(QStringLiteral("txtconfirm"));
        txtconfirm->setEchoMode(QLineEdit::Password);
        form->addRow(QStringLiteral("もう一度:"), txtconfirm);
    }
    layout->addLayout(form);

    if (kind_ == Kind::New) {
        auto *lblrule = new QLabel(
            QStringLiteral("パスワードは%1文字以上です。付けないときは空のままにします。")
                .arg(AutoBackupPassword::MinimumLength),
            this);
        lblrule->setObjectName(QStringLiteral("lblrule"));
        lblrule->setWordWrap(true);
        layout->addWidget(lblrule);
        lblproblem = new QLabel(this);
        lblproblem->setObjectName(QStringLiteral("lblproblem"));
        lblproblem->setStyleSheet(QStringLiteral("color: #c00000"));
        layout->addWidget(lblproblem);
        connect(txtconfirm, &QLineEdit::textChanged, this, &PasswordDialog::updateState);
    }

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdcancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtpassword, &QLineEdit::textChanged, this, &PasswordDialog::updateState);
    // No textChanged has fired yet, so the first state is set by hand; without this an existing
    // password's OK would start enabled over an empty box. It comes last because updateState uses
    // buttons.
    updateState();
}

QString PasswordDialog::password() const
{
    return txtpassword->text();
}

void PasswordDialog::updateState()
{
    bool usable = !txtpassword->text().isEmpty();
    if (kind_ == Kind::New) {
        // What is wrong shows once the confirmation is being typed: while only the first box
        // holds anything, the user is still writing it.
        const QString problem = backupPasswordProblem(txtpassword->text(), txtconfirm->text());
        // OK follows the problem even while its text is held back: with a first box filled and an
        // empty confirmation the label is blank, yet OK stays disabled if there is a problem.
        usable = problem.isEmpty();
        lblproblem->setText(
            txtconfirm->text().isEmpty() && !txtpassword->text().isEmpty() ? QString() : problem);
    }
    buttons->button(QDialogButtonBox::Ok)->setEnabled(usable);
}

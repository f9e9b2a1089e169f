#include "ui/backup/frmversions.h"

#include "backup/VersionRow.h"
#include "diary/EntryText.h"
#include "storage/DateKey.h"
#include "storage/EntryStore.h"
#include "ui/ProgramIcon.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

frmversions::frmversions(AppServices &services, Restore restore)
    : QWidget(nullptr, Qt::Window)
    , services_(services)
    , restore_(std::move(restore))
{
    setObjectName(QStringLiteral("frmversions"));
    setWindowTitle(QStringLiteral("以前の版"));
    setWindowIcon(ProgramIcon::icon());
    resize(560, 440);

    lbldate = new QLabel(this);
    lbldate->setObjectName(QStringLiteral("lbldate"));
    lblnone = new QLabel(QStringLiteral("この日には以前の版がありません。"), this);
    lblnone->setObjectName(QStringLiteral("lblnone"));
    lstversions = new QListWidget(this);
    lstversions->setObjectName(QStringLiteral("lstversions"));
    txtpreview = new QPlainTextEdit(this);
    txtpreview->setObjectName(QStringLiteral("txtpreview"));
    txtpreview->setReadOnly(true);
    cmdrestore = new QPushButton(QStringLiteral("この版に戻す"), this);
    cmdrestore->setObjectName(QStringLiteral("cmdrestore"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdrestore);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbldate);
    layout->addWidget(lblnone);
    layout->addWidget(lstversions, 1);
    layout->addWidget(txtpreview, 2);
    layout->addLayout(buttons);

    connect(lstversions, &QListWidget::currentRowChanged, this,
        &frmversions::lstversions_currentRowChanged);
    connect(cmdrestore, &QPushButton::clicked, this, &frmversions::cmdrestore_Click);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void frmversions::showDay(const QDate &day)
{
    day_ = day;
    versions_ = services_.entries.versions(day);
    lbldate->setText(dateKey(day));
    lstversions->clear();
    for (const DayVersion &version : versions_)
        lstversions->addItem(VersionRow::caption(version));
    lblnone->setVisible(versions_.isEmpty());
    lstversions->setCurrentRow(versions_.isEmpty() ? -1 : 0);
    lstversions_currentRowChanged(lstversions->currentRow());
}

void frmversions::detach()
{
    restore_ = nullptr;
    cmdrestore->setEnabled(false);
}

void frmversions::lstversions_currentRowChanged(int row)
{
    const bool chosen = row >= 0 && row < versions_.size();
    txtpreview->setPlainText(chosen ? EntryText::toBox(versions_[row].text) : QString());
    cmdrestore->setEnabled(chosen && restore_);
}

void frmversions::cmdrestore_Click()
{
    const int row = lstversions->currentRow();
    if (!restore_ || row < 0 || row >= versions_.size())
        return;
    const QDate day = day_;
    if (restore_(versions_[row].text))
        showDay(day);
}

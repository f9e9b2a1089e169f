#include "ui/backup/frmrestore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmrestore::frmrestore(BackupContents contents, QWidget *parent)
    : QDialog(parent)
    , contents_(std::move(contents))
{
    setObjectName(QStringLiteral("frmrestore"));
    setWindowTitle(QStringLiteral("バックアップから復元"));
    resize(560, 420);

    lblfile = new QLabel(contents_.path(), this);
    lblfile->setObjectName(QStringLiteral("lblfile"));
    lblfile->setWordWrap(true);
    lstmonths = new QTreeWidget(this);
    lstmonths->setObjectName(QStringLiteral("lstmonths"));
    lstmonths->setRootIsDecorated(false);
    lstmonths->setHeaderLabels({ QStringLiteral("月"), QStringLiteral("バックアップの日記"),
        QStringLiteral("今の日記"), QStringLiteral("状態") });
    for (const BackupContents::Month &month : contents_.months()) {
        auto *item = new QTreeWidgetItem(lstmonths);
        item->setText(0, monthCaption(month.yyyymm));
        item->setText(1, QStringLiteral("%1日分").arg(month.entries));
        item->setText(2,
            month.state == BackupContents::State::Missing
                    || month.state == BackupContents::State::Damaged
                ? QStringLiteral("－")
                : QStringLiteral("%1日分").arg(month.currentEntries));
        item->setText(3, stateCaption(month.state));
        item->setData(0, Qt::UserRole, month.yyyymm);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // What is gone or broken is what the user most likely came for.
        const bool lost = month.state == BackupContents::State::Missing
            || month.state == BackupContents::State::Damaged;
        item->setCheckState(0, lost ? Qt::Checked : Qt::Unchecked);
    }
    lstmonths->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    chkmerge = new QCheckBox(QStringLiteral("新しい方を残す"), this);
    chkmerge->setObjectName(QStringLiteral("chkmerge"));
    chkmerge->setToolTip(QStringLiteral(
        "今の月に、バックアップの日記を一日ずつ合わせます。両方にある日は新しい方を残し、"
        "もう一方は以前の版になります。"));
    cmdrestore = new QPushButton(QStringLiteral("復元"), this);
    cmdrestore->setObjectName(QStringLiteral("cmdrestore"));
    cmdrestore->setDefault(true);
    cmdcancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdcancel->setObjectName(QStringLiteral("cmdcancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkmerge);
    buttons->addStretch();
    buttons->addWidget(cmdrestore);
    buttons->addWidget(cmdcancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblfile);
    layout->addWidget(lstmonths, 1);
    layout->addLayout(buttons);

    connect(cmdrestore, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::reject);
}

QList<int> frmrestore::tickedMonths() const
{
    QList<int> months;
    for (int i = 0; i < lstmonths->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lstmonths->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            months.append(item->data(0, Qt::UserRole).toInt());
    }
    return months;
}

bool frmrestore::merge() const
{
    return chkmerge->isChecked();
}

QString frmrestore::monthCaption(int yyyymm)
{
    return QStringLiteral("%1年%2月").arg(yyyymm / 100).arg(yyyymm % 100);
}

QString frmrestore::stateCaption(BackupContents::State state)
{
    switch (state) {
    case BackupContents::State::Missing:
        return QStringLiteral("今はありません");
    case BackupContents::State::Damaged:
        return QStringLiteral("今のファイルが壊れています");
    case BackupContents::State::Older:
        return QStringLiteral("バックアップの方が古い");
    case BackupContents::State::Newer:
        return QStringLiteral("バックアップの方が新しい");
    case BackupContents::State::Same:
        return QStringLiteral("同じ");
    }
    return QString();
}

#pragma once

#include "backup/BackupContents.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The restore dialog "バックアップから復元": the months of a backup with their number of
// entries and their state beside the current ones, a tick for each month to restore, and
// "新しい方を残す" to merge day by day instead of replacing.
class frmrestore : public QDialog {
    Q_OBJECT
public:
    frmrestore(BackupContents contents, QWidget *parent);

    const BackupContents &contents() const { return contents_; }
    QList<int> tickedMonths() const;
    bool merge() const;

    // "2002年11月".
    static QString monthCaption(int yyyymm);
    static QString stateCaption(BackupContents::State state);

private:
    BackupContents contents_;

    QLabel *lblfile = nullptr;
    QTreeWidget *lstmonths = nullptr;
    QCheckBox *chkmerge = nullptr;
    QPushButton *cmdrestore = nullptr;
    QPushButton *cmdcancel = nullptr;
};

#pragma once

#include "import/DiaryImport.h"

#include <QDialog>

#include <optional>

struct AppServices;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The import dialog "日記の取り込み": the kind of source and where it is, what it holds (its months
// with their entries beside the current ones, as the restore shows a backup's, and what is left
// out and why), a tick for each month to bring in by the day-by-day merge, and for another
// program folder whether its html.txt comes too.
class frmimport : public QDialog {
    Q_OBJECT
public:
    frmimport(AppServices &services, QWidget *parent);

    static QString kindCaption(ImportKind kind);

Q_SIGNALS:
    // Months were brought in: what the main window shows may have changed.
    void imported();

private:
    ImportKind kind() const;
    void kindChanged();
    void cmdbrowse_Click();
    void cmdread_Click();
    void cmdimport_Click();
    void showSource();
    QList<int> tickedMonths() const;
    // Where the kind's diary is kept by default.
    static QString defaultPath(ImportKind kind);

    AppServices &services_;
    std::optional<DiaryImport> source_;
    QString shownDefault_; // the default path last put in txtpath

    QComboBox *cbokind = nullptr;
    QLineEdit *txtpath = nullptr;
    QPushButton *cmdbrowse = nullptr;
    QPushButton *cmdread = nullptr;
    QTreeWidget *lstmonths = nullptr;
    QTreeWidget *lstskipped = nullptr;
    QCheckBox *chkhtml = nullptr;
    QPushButton *cmdimport = nullptr;
    QPushButton *cmdcancel = nullptr;
};

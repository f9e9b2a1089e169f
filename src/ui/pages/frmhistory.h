#pragma once

#include "ui/AppServices.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>

class DriveList;
class FileList;
class FolderList;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The update history dialog "変更履歴作成": keeps the history page, the site folder, the date,
// the exclusions and the extension table; scans the site for changed files and writes the
// history page.
class frmhistory : public QMainWindow {
    Q_OBJECT
public:
    // saveMainEntry stores the entry of the main window as its closing would; "作成" calls it
    // right before it ends the program.
    frmhistory(
        AppServices &services, std::function<void()> saveMainEntry, QWidget *parent = nullptr);

private:
    void load();
    void mnuscan_Click();
    void mnucrt_Click();
    void cmdfile_Click();
    void cmdfolder_Click();
    void Command1_Click();
    void Command2_Click();
    void Drive1_Change(const QString &root);
    void Dir1_Change(const QString &folder);
    // Opens folder in Dir1, File1 following. False when it cannot be listed.
    bool openFolder(const QString &folder);

    void appendHistory(const QString &lines);

    AppServices &services_;
    std::function<void()> saveMainEntry_;
    QHash<QString, QString> lastFolder_; // the folder last open in Dir1, per drive

    QAction *mnuscan;
    QAction *mnucrt;
    QAction *mnuedit;
    QAction *mnuend;

    QListWidget *lstbun;
    QListWidget *lstext;
    QPushButton *Command2;
    QPushButton *Command1;
    QLineEdit *txtbun;
    QLineEdit *txtext2;
    QLineEdit *txtext;
    FileList *File1;
    QLineEdit *txtdate;
    QPushButton *cmdfolder;
    QPushButton *cmdfile;
    DriveList *Drive1;
    FolderList *Dir1;
    QLineEdit *txtfolder;
    QPlainTextEdit *txthistory;
    QLineEdit *txtfile;
    QLabel *Label7;
    QLabel *Label6;
    QLabel *Label5;
    QLabel *Label4;
    QLabel *Label3;
    QLabel *Label2;
    QLabel *Label1;
};

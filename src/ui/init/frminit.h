#pragma once

#include "ui/AppServices.h"

#include <QDialog>

class DriveList;
class FolderList;
class QLabel;
class QPushButton;

// The folder dialog "ぽるかは、どこ？": the user points at the folder that holds the sibling
// program. Start-up shows it modal while no folder is known; the main window's menu shows it
// modeless to choose another folder (it then deletes itself when closed).
//
// OK takes the folder open in Dir1 when it holds "poruka.exe", stores it and closes; otherwise
// it says so and stays open. Cancel, Esc and the close box take the program's own folder while
// no folder is known, and change nothing otherwise.
class frminit : public QDialog {
    Q_OBJECT
public:
    frminit(AppServices &services, bool atStartup, QWidget *parent = nullptr);

    void reject() override;

private:
    void cmdok_Click();
    void cmdcancel_Click();
    void Drive1_Change(const QString &root);

    AppServices &services_;

    QLabel *Label1 = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    QPushButton *cmdok = nullptr;
    QPushButton *cmdcancel = nullptr;
};

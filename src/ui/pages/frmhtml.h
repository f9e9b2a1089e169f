#pragma once

#include "platform/gui/Dialogs.h"
#include "ui/AppServices.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The diary page dialog "html作成": names the page, merges the newest entries into the page
// template, shows the page's folder and the page, and ends the program.
class frmhtml : public QDialog {
    Q_OBJECT
public:
    // saveMainEntry stores the entry of the main window as its closing would; the dialog calls
    // it right before it ends the program.
    frmhtml(AppServices &services, std::function<void()> saveMainEntry, QWidget *parent = nullptr);

    // Collects the newest non-empty entries into hymd and hbun, slots filled from the first.
    void datareadp();

    // The collected entries: date key texts and texts converted for the page. Slots not filled
    // stay empty.
    std::array<QString, 20> hymd;
    std::array<QString, 20> hbun;

private:
    void cmdopen_Click();
    void cmdok_Click();
    void cmdstyle_Click();

    void create();
    // Saves the main window's entry, then ends the program.
    void endProgram();

    AppServices &services_;
    std::function<void()> saveMainEntry_;
    FileDialogState dlgsave; // keeps its file name from one browse to the next

    QLabel *Label1;
    QLineEdit *txtfile;
    QPushButton *cmdopen;
    QPushButton *cmdok;
    QPushButton *cmdcancel;
    QPushButton *cmdstyle;
};

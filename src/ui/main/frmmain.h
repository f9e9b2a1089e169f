#pragma once

#include "app/AppServices.h"
#include "platform/Dialogs.h"
#include "ui/main/DateSteps.h"
#include "ui/main/drawmonths.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class ClickableLabel;
class frmAbout;
class frmhistory;
class frmhtml;
class frminit;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QWidget;

// The main window "Pagelark日記": the selected date, the two-month day grid with its navigation
// labels, and the text box in which the selected day's entry is written. The entry is saved on
// every move to another day, before each page dialog opens and when the window closes.
class frmmain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmmain(AppServices &services, QWidget *parent = nullptr);
    ~frmmain() override;

    // Applies the saved font, selects today, fills the grid, makes sure today's month file
    // exists and loads today's entry. The default template is not inserted. Throws LarkError.
    void load();

    // Loads the selected day's entry into the text box ("" when there is none). When the stored
    // entry cannot be read, says so and keeps the box empty and read-only for that day.
    void dataread();
    // Stores the text box as the selected day's entry; does nothing for a day whose entry could
    // not be read. When the save fails, the text is first written to a recovery file, which the
    // thrown LarkError names; when it can be written nowhere, UnsavedEntryError is thrown.
    void datawrite();
    // Appends the lines of the template named by tempfile to the text box, each followed by
    // CR LF. Throws LarkError, the text box unchanged, when the file cannot be read.
    void temprate_open();

    // The text box's text as it is stored: line breaks as CR LF.
    QString entryText() const;
    void setEntryText(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void buildMenus();

    // The date actions.
    void lbladdmonth_Click();
    void lblsubmonth_Click();
    void lbladdy_Click();
    void lvlsuby_Click();
    void lbltoday_Click();
    void lbldate_Click(int index);
    // The common steps of the four month and year steps.
    void moveMonth(YearMonth (*step)(YearMonth));
    void showSelectedDate();
    QDate selectedDate() const;
    // After a date action: an empty entry gets the default template, if one is set.
    void applyDefaultTemplate();

    // The menu items.
    void mnuopentemp_Click();
    void mnusavetemp_Click();
    void mnufont_Click();
    void mnuhtml_Click();
    void mnuhtmupd_Click();
    void mnuabout_Click();
    void mnuporuka_Click();

    void applySavedFont();
    // The saver handed to the page dialogs: a no-op once this window is gone.
    std::function<void()> entrySaver();
    static void bringToFront(QWidget *window);

    // Held by reference: the modeless windows opened from here get the same services and may
    // outlive this window.
    AppServices &services_;

    QString tempfile; // the template temprate_open appends
    std::optional<QDate> unreadDay_; // the selected day, when its stored entry could not be read
    FileDialogState CommonDialog1; // the template Open and Save dialogs
    FontDialogState dlgfont;

    QLabel *lbldat = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QPlainTextEdit *txtbunmen = nullptr;
    ClickableLabel *lvlsuby = nullptr;
    ClickableLabel *lblsubmonth = nullptr;
    ClickableLabel *lbltoday = nullptr;
    ClickableLabel *lbladdmonth = nullptr;
    ClickableLabel *lbladdy = nullptr;
    std::array<ClickableLabel *, DayGrid::CellCount> lbldate {}; // [0] is lbldate1
    DayGridWidgets grid_;

    QMenu *mnufile = nullptr;
    QAction *mnuopentemp = nullptr;
    QAction *mnusavetemp = nullptr;
    QAction *mnuhtml = nullptr;
    QAction *mnuhtmupd = nullptr;
    QAction *mnuabout = nullptr;
    QMenu *mnusettei = nullptr;
    QAction *mnufont = nullptr;
    QAction *mnuporuka = nullptr;

    // The modeless windows opened from the menus; each is created once and deletes itself
    // when closed.
    QPointer<frmhtml> html_;
    QPointer<frmhistory> history_;
    QPointer<frmAbout> about_;
    QPointer<frminit> folder_;
};

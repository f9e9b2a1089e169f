#pragma once

#include "app/CurrentFolderOwner.h"
#include "app/SelectionState.h"
#include "monthsource/DateSteps.h"
#include "platform/gui/Dialogs.h"
#include "search/EntryDays.h"
#include "search/TextFolding.h"
#include "storage/EntryStore.h"
#include "ui/AppServices.h"
#include "ui/backup/BackupCommands.h"
#include "ui/export/DiaryOutputs.h"
#include "ui/main/NavigationMenu.h"
#include "util/LarkError.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class ClickableLabel;
class DayGridView;
class DraftKeeper;
class frmAbout;
class frmhistory;
class frmhtml;
class frminit;
class frmsameday;
class frmsearch;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QWidget;
struct FontSetting;

// The main window "Pagelark日記": the selected date, the two-month day grid with its navigation
// labels, and the text box in which the selected day's entry is written. The entry is saved on
// every move to another day, before each page dialog opens and when the window closes.
class frmmain : public QMainWindow, private BackupCommands::Host {
    Q_OBJECT
public:
    explicit frmmain(AppServices &services, QWidget *parent = nullptr);
    ~frmmain() override;

    // Applies the saved font, brings back a draft left by a run that did not save it, selects
    // today, fills the grid, makes sure today's month file exists and loads today's entry. The
    // default template is not inserted. A month file that is there and needs nothing restored
    // is checked (compacted) right after the window's first paint instead. A month file that
    // cannot be opened or checked is shown as a day that could not be read (read-only, one
    // message naming the file); throws LarkError when the data folder is unusable.
    void load();
    // Shows, once, an automatic backup's failure the user has not been told of yet.
    void tellBackupFailure();

    // Loads the selected day's entry into the text box ("" when there is none). When the stored
    // entry cannot be read or is longer than the box takes, says so and keeps the box empty
    // and read-only for that day.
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

    // Moves the selection to day as the date actions do: saves the entry, shows day's month
    // first in the grid with day selected, loads its entry and applies the default-template
    // rule. A failure is reported and ends the program. An invalid date does nothing.
    void moveTo(const QDate &day);
    // Shows a day the search found: moves to it as a date action does (a day of the selected
    // month as a click on its cell, any other with a refill), then selects the first place of
    // search in the loaded entry.
    void showFound(const QDate &day, const QString &search, TextFolding::Kana kana);

Q_SIGNALS:
    // The selected day changed, or its stored entry did (a version put back, a restore).
    void selectionChanged(const QDate &day);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildMenus();
    // Whether load may leave dbfile's check until after the first paint.
    bool canCheckAfterPaint(const QString &dbfile) const;
    // Checks (compacts) a month file; why it failed, else nothing.
    std::optional<LarkError> checkMonth(const QString &dbfile) const;

    // The date actions.
    void lbladdmonth_Click();
    void lblsubmonth_Click();
    void lbladdy_Click();
    void lvlsuby_Click();
    void lbltoday_Click();
    // A click on a cell with a day: that day, the grid unchanged.
    void lbldate_Click(const QDate &day);
    // The keys and items of the menu "移動": a day or a week as a click on its cell (the grid
    // refilled when the day lies outside both months), a month and today as "<", ">" and "■".
    void navigate(NavigationMenu::Step step);
    // Moves to day as a click on its cell when one of the two months shows it, else as moveTo.
    void goToDay(const QDate &day);
    // The one sequence of every date action, in the error boundary: save the entry, clear the
    // box, move (which changes the selection and the grid), show the date, load the new day's
    // entry, then the default-template rule. The new day is on screen before the save of the
    // left one completes; a failed save puts the left day and its text back.
    void changeDate(const std::function<void()> &move);
    // Whether a loaded entry is short enough to be shown (EntryText::MaxLength).
    static bool fitsTheBox(const EntryStore::Loaded &loaded);
    // Shows what was loaded for day, as dataread does.
    void showEntry(const QDate &day, const EntryStore::Loaded &loaded);
    // Stores text as day's entry, with datawrite's recovery on failure.
    void store(const QDate &day, const QString &text);
    // Shows day, with shown's month first in the grid, and text in the box again, as they were
    // before a move.
    void showDayAgain(const QDate &day, YearMonth shown, const QString &text);
    // The month and year steps: the first day of the month step gives.
    void stepMonth(YearMonth (*step)(YearMonth));
    // The grid fill with the entry marks, for first, day 1 of the month shown first.
    void fillGrid(const QDate &first);
    // The window's one way to set the current directory, after a step the user sees it from.
    void settleCurrentFolder(CurrentFolderOwner::After step) const;
    // Fills the grid with day's month first and selects day: the one bordered cell.
    void showMonthOf(const QDate &day);
    // The one place the selection is set: day becomes the selected day and its cell, in either
    // shown month, the one bordered cell.
    void setSelection(const QDate &day);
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
    void mnumark_Toggled(bool checked);
    void mnufind_Click();
    void mnusameday_Click();
    void mnucleartemp_Click();
    // "既定のテンプレートを解除" is offered only while a default template is set.
    void updateClearTemplate();
    void mnuimport_Click();
    // The diary of a range printed, to a PDF, or exported to text files; the entry is saved first.
    void mnuprint_Click();
    void mnupdf_Click();
    void mnuexport_Click();

    // What the versions, backup and restore commands ask of this window.
    QDate selectedDay() const override;
    bool selectedDayUnread() const override;
    void saveEntry() override;
    void putEntryText(const QString &text) override;
    void storedEntryChanged() override;
    void showRestoredMonths() override;

    void applySavedFont();
    // Sets the entry box's font: the face, then bold, italic and size where the setting has them.
    void applyFont(const FontSetting &setting);
    // The saver handed to the page dialogs: a no-op once this window is gone.
    std::function<void()> entrySaver();
    // The menu items that open a window: the first use makes it, later ones bring it to the
    // front. With SaveFirst::Yes the entry is saved before.
    enum class SaveFirst { No, Yes };
    template <typename Window, typename Make>
    void openOnce(QPointer<Window> &window, SaveFirst save, Make make);

    // Held by reference: the modeless windows opened from here get the same services and may
    // outlive this window.
    AppServices &services_;

    QString tempfile; // the template temprate_open appends
    EntryDays entryDays_; // the days that carry a mark, by month
    std::optional<QDate> unreadDay_; // the selected day, when its stored entry could not be read
    std::optional<QString> checkAfterPaint_; // today's month file, until its deferred check
    bool firstPaintPending_ = false; // until the entry box's first paint after load()
    bool gridFilled_ = false; // set by each fill of the grid, for the date action under way
    DraftKeeper *draft_ = nullptr; // keeps the text being typed until it is saved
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
    DayGridView *grid_ = nullptr; // the 74 day cells and the two month headings

    QMenu *mnufile = nullptr;
    QAction *mnuopentemp = nullptr;
    QAction *mnusavetemp = nullptr;
    QAction *mnuhtml = nullptr;
    QAction *mnuhtmupd = nullptr;
    QAction *mnuabout = nullptr;
    QAction *mnuimport = nullptr;
    QAction *mnuprint = nullptr;
    QAction *mnupdf = nullptr;
    QAction *mnuexport = nullptr;
    QMenu *mnusettei = nullptr;
    QAction *mnufont = nullptr;
    QAction *mnuporuka = nullptr;
    QAction *mnumark = nullptr; // days with an entry marked
    QMenu *mnusearch = nullptr;
    QAction *mnufind = nullptr;
    QAction *mnusameday = nullptr; // the same day in earlier years
    QAction *mnucleartemp = nullptr; // clears the default template

    // The modeless windows opened from the menus; each is created once and deletes itself
    // when closed.
    QPointer<frmhtml> html_;
    QPointer<frmhistory> history_;
    QPointer<frmAbout> about_;
    QPointer<frminit> folder_;
    QPointer<frmsearch> search_; // closes with this window: it shows its days here
    QPointer<frmsameday> sameday_; // as the search window
    DiaryOutputs outputs_;
    BackupCommands *backup_ = nullptr; // the versions, the backup and the restore
};

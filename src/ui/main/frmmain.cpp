#include "ui/main/frmmain.h"

#include "app/SelectionState.h"
#include "app/ini.h"
#include "backup/AutoBackupRunner.h"
#include "diary/DraftRecovery.h"
#include "diary/EntryText.h"
#include "diary/FontSetting.h"
#include "diary/ProgramFiles.h"
#include "diary/RecoveryFile.h"
#include "diary/TemplateFile.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/gui/FontFaces.h"
#include "search/SearchMatcher.h"
#include "search/SearchSettings.h"
#include "storage/DateKey.h"
#include "storage/EntryStore.h"
#include "storage/MonthFiles.h"
#include "ui/ErrorBoundary.h"
#include "ui/ProgramIcon.h"
#include "ui/Twips.h"
#include "ui/about/frmAbout.h"
#include "ui/import/frmimport.h"
#include "ui/init/frminit.h"
#include "ui/main/ClickableLabel.h"
#include "ui/main/DayGridView.h"
#include "ui/main/DraftKeeper.h"
#include "ui/main/EntryBox.h"
#include "ui/main/GrowingArea.h"
#include "ui/main/InputComposition.h"
#include "ui/main/drawmarks.h"
#include "ui/main/drawmonths.h"
#include "ui/pages/frmhistory.h"
#include "ui/pages/frmhtml.h"
#include "ui/place/WindowPlace.h"
#include "ui/search/frmsameday.h"
#include "ui/search/frmsearch.h"
#include "util/LarkError.h"
#include "util/UnsavedEntryError.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// A Windows colour value 0x00BBGGRR.
QColor vbColour(quint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

constexpr quint32 Background = 0x00FFC0C0;
constexpr quint32 Red = 0x000000FF;
constexpr quint32 Blue = 0x00FF0000;

void setBackground(QWidget *widget, quint32 colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, vbColour(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setTextColour(QWidget *widget, quint32 colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, vbColour(colour));
    widget->setPalette(palette);
}

template <typename Label>
Label *centredLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    auto *label = new Label(parent);
    label->setObjectName(name);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(rect);
    return label;
}

const QString Weekdays[7] = { QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
    QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土") };
constexpr int WeekdayLefts[7] = { 210, 525, 840, 1110, 1425, 1740, 2055 };

} // namespace

frmmain::frmmain(AppServices &services, QWidget *parent)
    : QMainWindow(parent)
    , services_(services)
    , entryDays_(services.monthFiles)
    , outputs_(services)
{
    setObjectName(QStringLiteral("frmmain"));
    setWindowTitle(QStringLiteral("Pagelark日記"));
    setWindowIcon(ProgramIcon::icon());
    // It opens at its documented size, which is also its least; it may grow and be maximised.
    setWindowFlags(Qt::Window);

    buildLayout();
    backup_ = new BackupCommands(services_, this, *this);
    connect(this, &frmmain::selectionChanged, backup_, &BackupCommands::showDay);
    buildMenus();
    draft_ = new DraftKeeper(
        txtbunmen, EntryDraft::path(services_.folder),
        [this]() -> std::optional<EntryDraft::Draft> {
            if (unreadDay_ == selectedDate())
                return std::nullopt;
            return EntryDraft::Draft { selectedDate(), entryText() };
        },
        this);
    draft_->setObjectName(QStringLiteral("draftKeeper"));

    // The documented client area lies below the menu bar.
    const QSize client = centralWidget()->size();
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    WindowPlace::keep(this, services_.settings);
    txtbunmen->setFocus();
}

frmmain::~frmmain() = default;

void frmmain::tellBackupFailure()
{
    backup_->tellBackupFailure();
}

void frmmain::buildLayout()
{
    auto *client = new GrowingArea(QSize(twips(10140), twips(5955)), this);
    setBackground(client, Background);
    setCentralWidget(client);

    lbldat = new QLabel(client);
    lbldat->setObjectName(QStringLiteral("lbldat"));
    lbldat->setGeometry(twipsRect(120, 120, 2295, 375));
    lbldat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbldat->setFont(FontFaces::font(QStringLiteral("ＭＳ ゴシック"), 12));
    setBackground(lbldat, Background);

    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(0, 480, 2415, 2895));
    Frame2 = new QFrame(client);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(0, 3360, 2415, 2535));
    for (QFrame *frame : { Frame1, Frame2 }) {
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        setBackground(frame, Background);
    }

    auto *box = new EntryBox(client);
    connect(box, &EntryBox::insertRefused, this, [this] {
        services_.dialogs.message(this,
            QStringLiteral("貼り付ける文章が長すぎます。一日の日記は%1文字までです。")
                .arg(QLocale(QLocale::Japanese).toString(EntryText::MaxLength)));
    });
    txtbunmen = box;
    txtbunmen->setObjectName(QStringLiteral("txtbunmen"));
    txtbunmen->setGeometry(twipsRect(2520, 0, 7575, 5895));
    txtbunmen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtbunmen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtbunmen->setFont(FontFaces::font(QStringLiteral("ＭＳ 明朝"), 11.25));
    client->setGrowing(txtbunmen);

    lvlsuby = centredLabel<ClickableLabel>(
        Frame1, QStringLiteral("lvlsuby"), QStringLiteral("<<"), twipsRect(120, 360, 285, 195));
    lblsubmonth = centredLabel<ClickableLabel>(
        Frame1, QStringLiteral("lblsubmonth"), QStringLiteral("<"), twipsRect(615, 360, 330, 195));
    lbltoday = centredLabel<ClickableLabel>(
        Frame1, QStringLiteral("lbltoday"), QStringLiteral("■"), twipsRect(1110, 360, 240, 195));
    lbladdmonth = centredLabel<ClickableLabel>(
        Frame1, QStringLiteral("lbladdmonth"), QStringLiteral(">"), twipsRect(1515, 360, 330, 195));
    lbladdy = centredLabel<ClickableLabel>(
        Frame1, QStringLiteral("lbladdy"), QStringLiteral(">>"), twipsRect(2010, 360, 240, 195));

    // Weekday headers: lblyoubi1..7 in the first frame, Label12 down to Label6 in the second.
    const int headerTops[2] = { 900, 540 };
    for (int frame = 0; frame < 2; ++frame) {
        QFrame *parent = frame == 0 ? Frame1 : Frame2;
        for (int column = 0; column < 7; ++column) {
            const QString name = frame == 0 ? QStringLiteral("lblyoubi%1").arg(column + 1)
                                            : QStringLiteral("Label%1").arg(12 - column);
            QLabel *header = centredLabel<QLabel>(parent, name, Weekdays[column],
                twipsRect(WeekdayLefts[column], headerTops[frame], 195, 240));
            if (column == 0)
                setTextColour(header, Red);
            if (column == 6) {
                setTextColour(header, Blue);
                header->setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 8.25));
            }
        }
    }

    // Over both frames, above their controls.
    grid_ = new DayGridView(Frame1->geometry(), Frame2->geometry(), client);
    connect(grid_, &DayGridView::dayClicked, this, &frmmain::lbldate_Click);

    connect(lbladdmonth, &ClickableLabel::clicked, this, &frmmain::lbladdmonth_Click);
    connect(lblsubmonth, &ClickableLabel::clicked, this, &frmmain::lblsubmonth_Click);
    connect(lbladdy, &ClickableLabel::clicked, this, &frmmain::lbladdy_Click);
    connect(lvlsuby, &ClickableLabel::clicked, this, &frmmain::lvlsuby_Click);
    connect(lbltoday, &ClickableLabel::clicked, this, &frmmain::lbltoday_Click);
}

void frmmain::buildMenus()
{
    const auto addItem = [this](QMenu *menu, const QString &name, const QString &caption,
                             void (frmmain::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    mnufile = menuBar()->addMenu(QStringLiteral("ファイル"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnufile->menuAction()->setObjectName(QStringLiteral("mnufile"));
    mnuopentemp = addItem(mnufile, QStringLiteral("mnuopentemp"),
        QStringLiteral("テンプレート呼び出し"), &frmmain::mnuopentemp_Click);
    mnusavetemp = addItem(mnufile, QStringLiteral("mnusavetemp"),
        QStringLiteral("テンプレート保存"), &frmmain::mnusavetemp_Click);
    mnuhtml = addItem(mnufile, QStringLiteral("mnuhtml"), QStringLiteral("ｈｔｍｌ作成"),
        &frmmain::mnuhtml_Click);
    mnuhtmupd = addItem(mnufile, QStringLiteral("mnuhtmupd"),
        QStringLiteral("ホームページ更新記録作成"), &frmmain::mnuhtmupd_Click);
    mnuabout = addItem(mnufile, QStringLiteral("mnuabout"), QStringLiteral("バージョン情報"),
        &frmmain::mnuabout_Click);
    mnufile->addSeparator();
    backup_->addFileItems(mnufile);
    mnuimport = addItem(mnufile, QStringLiteral("mnuimport"), QStringLiteral("日記の取り込み…"),
        &frmmain::mnuimport_Click);
    mnuprint = addItem(
        mnufile, QStringLiteral("mnuprint"), QStringLiteral("印刷…"), &frmmain::mnuprint_Click);
    mnupdf = addItem(mnufile, QStringLiteral("mnupdf"), QStringLiteral("PDFに書き出し…"),
        &frmmain::mnupdf_Click);
    mnuexport = addItem(mnufile, QStringLiteral("mnuexport"), QStringLiteral("書き出し…"),
        &frmmain::mnuexport_Click);

    mnusettei = menuBar()->addMenu(QStringLiteral("設定"));
    mnusettei->setObjectName(QStringLiteral("mnusettei"));
    mnusettei->menuAction()->setObjectName(QStringLiteral("mnusettei"));
    mnufont = addItem(
        mnusettei, QStringLiteral("mnufont"), QStringLiteral("フォント"), &frmmain::mnufont_Click);
    mnuporuka = addItem(mnusettei, QStringLiteral("mnuporuka"),
        QStringLiteral("ぽるかのフォルダー指定"), &frmmain::mnuporuka_Click);
    mnumark = mnusettei->addAction(QStringLiteral("日記のある日に印を付ける"));
    mnumark->setObjectName(QStringLiteral("mnumark"));
    mnumark->setCheckable(true);
    mnumark->setChecked(SearchSettings(services_.settings).marksShown());
    connect(mnumark, &QAction::toggled, this, &frmmain::mnumark_Toggled);
    mnucleartemp = addItem(mnusettei, QStringLiteral("mnucleartemp"),
        QStringLiteral("既定のテンプレートを解除"), &frmmain::mnucleartemp_Click);
    connect(mnusettei, &QMenu::aboutToShow, this, &frmmain::updateClearTemplate);
    updateClearTemplate();
    backup_->addSettingsItem(mnusettei);

    mnusearch = menuBar()->addMenu(QStringLiteral("検索"));
    mnusearch->setObjectName(QStringLiteral("mnusearch"));
    mnusearch->menuAction()->setObjectName(QStringLiteral("mnusearch"));
    mnufind = addItem(mnusearch, QStringLiteral("mnufind"), QStringLiteral("日記を検索…"),
        &frmmain::mnufind_Click);
    mnufind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    mnusameday = addItem(mnusearch, QStringLiteral("mnusameday"), QStringLiteral("過去の同じ日…"),
        &frmmain::mnusameday_Click);
    mnusameday->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));

    NavigationMenu::add(menuBar(), [this](NavigationMenu::Step step) { navigate(step); });
}

void frmmain::load()
{
    applySavedFont();
    // Text a run that ended without saving left in the draft goes back into its day first.
    if (const QString recovered = DraftRecovery::recover(
            EntryDraft::path(services_.folder), services_.entries, services_.clock.now());
        !recovered.isEmpty())
        services_.dialogs.message(this, recovered);
    showMonthOf(services_.clock.today());
    showSelectedDate();
    const QDate today = selectedDate();
    const QString dbfile = services_.monthFiles.path(today.year(), today.month());
    std::optional<LarkError> unchecked;
    if (canCheckAfterPaint(dbfile)) {
        // Reading the entry needs nothing of the check, and the first paint need not wait for
        // the compaction's disk flushes.
        checkAfterPaint_ = dbfile;
    } else {
        unchecked = checkMonth(dbfile);
    }
    firstPaintPending_ = true;
    txtbunmen->viewport()->installEventFilter(this);
    if (unchecked)
        showEntry(selectedDate(), { QString(), *unchecked });
    else
        dataread();
    Q_EMIT selectionChanged(selectedDate());
}

std::optional<LarkError> frmmain::checkMonth(const QString &dbfile) const
{
    // A month file that cannot be opened or checked is the one month that cannot be used: its
    // days stay read-only like any that failed to load, and the restore can still replace it.
    // A data folder that is no folder leaves no month usable: that still ends the program.
    try {
        if (services_.monthFiles.dbcheck(dbfile) == MonthFiles::Checked::Compacted)
            settleCurrentFolder(CurrentFolderOwner::After::Compaction);
    } catch (const LarkError &failure) {
        if (!QFileInfo(services_.monthFiles.dataFolder()).isDir())
            throw;
        return failure;
    }
    return std::nullopt;
}

bool frmmain::canCheckAfterPaint(const QString &dbfile) const
{
    // Only a plain month file with content, and no work file left by a compaction: then the
    // check compacts and never changes what the month holds. Anything else might restore
    // rows into the month, so it is checked before the entry is read.
    const QFileInfo month(dbfile);
    return month.isFile() && !month.isSymLink() && month.size() > 0
        && !QFileInfo::exists(services_.monthFiles.workFile())
        && !QFileInfo::exists(services_.monthFiles.earlierWorkFile());
}

bool frmmain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && std::exchange(firstPaintPending_, false)) {
        txtbunmen->viewport()->removeEventFilter(this);
        // Once this paint is done and on screen.
        QTimer::singleShot(0, this, [this, dbfile = std::exchange(checkAfterPaint_, {})] {
            if (dbfile) {
                std::optional<LarkError> failure;
                services_.boundary.run(this, [&] { failure = checkMonth(*dbfile); });
                // Told once: a day of the month whose read failed already said why.
                const QDate day = selectedDate();
                if (failure && unreadDay_ != day
                    && services_.monthFiles.path(day.year(), day.month()) == *dbfile)
                    showEntry(selectedDate(), { entryText(), *failure });
            }
            // Then the other months' marks are read in the background, so that showing one
            // costs no read of its file.
            if (mnumark->isChecked())
                entryDays_.warm();
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

QString frmmain::entryText() const
{
    return EntryText::toStored(txtbunmen->document()->toRawText());
}

void frmmain::setEntryText(const QString &text)
{
    txtbunmen->setPlainText(EntryText::toBox(text));
}

QDate frmmain::selectedDate() const
{
    return services_.selection.day;
}

void frmmain::showSelectedDate()
{
    lbldat->setText(dateKey(selectedDate()));
}

void frmmain::dataread()
{
    const QDate day = selectedDate();
    showEntry(day, services_.entries.load(day));
}

void frmmain::showEntry(const QDate &day, const EntryStore::Loaded &loaded)
{
    if (loaded.failure) {
        // The box stays empty and read-only for this day, and no save follows, so the stored
        // row stays as it was.
        unreadDay_ = day;
        txtbunmen->setReadOnly(true);
        services_.dialogs.message(this,
            QStringLiteral("この日の日記を読み込めませんでした。\n\n%1")
                    .arg(ErrorBoundary::messageText(*loaded.failure))
                + backup_->backupOffer(*loaded.failure, day));
        return;
    }
    if (!fitsTheBox(loaded)) {
        // Shown, it would freeze the window; kept out of the box, it stays stored as it is.
        unreadDay_ = day;
        txtbunmen->setReadOnly(true);
        const QLocale japanese(QLocale::Japanese);
        services_.dialogs.message(this,
            QStringLiteral(
                "この日の日記は長すぎるため開けません（%1文字。開けるのは%2文字までです）。"
                "\n日記はそのまま保存されています。")
                .arg(japanese.toString(loaded.text.size()),
                    japanese.toString(EntryText::MaxLength)));
        return;
    }
    unreadDay_.reset();
    txtbunmen->setReadOnly(false);
    setEntryText(loaded.text);
    draft_->shown(day);
}

bool frmmain::fitsTheBox(const EntryStore::Loaded &loaded)
{
    return loaded.text.size() <= EntryText::MaxLength;
}

void frmmain::datawrite()
{
    // Text still being composed belongs to the day it was typed on.
    InputComposition::commit(txtbunmen);
    const QDate day = selectedDate();
    // A day whose stored entry could not be read is not saved: the box never held its text.
    if (unreadDay_ == day)
        return;
    store(day, entryText());
}

void frmmain::store(const QDate &day, const QString &text)
{
    // The program ends after a failed save; the text goes to a recovery file first, or, when it
    // can go nowhere, stays on screen.
    const auto rescue = [&](const LarkError &failure) {
        RecoveryFile::rescue(failure, day, text, RecoveryFile::places(services_.folder),
            services_.clock.now(), services_.codec);
    };
    try {
        if (services_.entries.save(day, text) == MonthFiles::Checked::Compacted)
            settleCurrentFolder(CurrentFolderOwner::After::Compaction);
        draft_->saved(day);
        // The day's mark follows what was stored.
        if (mnumark->isChecked())
            grid_->setMarked(day, !text.isEmpty());
    } catch (const LarkError &failure) {
        const QString offer = backup_->backupOffer(failure, day);
        rescue(
            offer.isEmpty() ? failure : LarkError(failure.number(), failure.description() + offer));
    } catch (const std::exception &failure) {
        rescue(LarkError(0, QString::fromLocal8Bit(failure.what())));
    }
    services_.autoBackup.afterSave(services_.clock.now());
}

void frmmain::temprate_open()
{
    const QStringList lines = TemplateFile::readLines(tempfile, services_.codec);
    setEntryText(TemplateFile::appendLines(entryText(), lines));
    txtbunmen->moveCursor(QTextCursor::End);
}

void frmmain::closeEvent(QCloseEvent *event)
{
    // A failed save is reported and ends the program; only a text that could be put nowhere
    // keeps the window open, with the text in it.
    bool textKept = false;
    services_.boundary.run(this, [this, &textKept] {
        try {
            datawrite();
        } catch (const UnsavedEntryError &) {
            textKept = true;
            throw;
        }
    });
    if (textKept)
        event->ignore();
    else
        event->accept();
}

// The date actions.

void frmmain::changeDate(const std::function<void()> &move)
{
    services_.boundary.run(this, [this, &move] {
        // Text still being composed belongs to the day it was typed on.
        InputComposition::commit(txtbunmen);
        const QDate left = selectedDate();
        // As the box holds it; turned into the text to store only by the save, which follows
        // the new day's paint.
        const QString boxText = txtbunmen->document()->toRawText();
        const bool leftUnread = unreadDay_ == left;
        const YearMonth shownBefore = grid_->month(0);
        // The day being left is stored durably before this action ends; should that fail, the
        // move is undone, so the action goes no further than the save.
        const auto storeLeft = [&] {
            if (leftUnread)
                return;
            const QString text = EntryText::toStored(boxText);
            try {
                store(left, text);
            } catch (...) {
                showDayAgain(left, shownBefore, text);
                throw;
            }
            // The save may leave the program's folder current; a refilled grid makes the sibling
            // program's folder current after it, as when the save came first.
            if (gridFilled_)
                settleCurrentFolder(CurrentFolderOwner::After::GridFill);
        };

        gridFilled_ = false;
        move();
        showSelectedDate();
        const QDate day = selectedDate();
        // The box keeps the left day's text until the new day's replaces it; where a message
        // may come first, it is emptied, so no day's text is shown under another day's date.
        if (day == left) {
            // The same day again is read back from what was just stored.
            storeLeft();
            txtbunmen->clear();
            dataread();
            applyDefaultTemplate();
            return;
        }
        const EntryStore::Loaded loaded = services_.entries.load(day);
        if (loaded.failure || !fitsTheBox(loaded)) {
            // Its message waits for the user, so the left day is stored first.
            txtbunmen->clear();
            storeLeft();
            showEntry(day, loaded);
            return;
        }
        showEntry(day, loaded);
        applyDefaultTemplate();
        // The new day is painted before the save, which waits for the disk; no input is handled
        // until the save is done.
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        storeLeft();
    });
    Q_EMIT selectionChanged(selectedDate());
}

void frmmain::fillGrid(const QDate &first)
{
    settleCurrentFolder(CurrentFolderOwner::After::GridFill);
    drawmonths(services_, *grid_, first);
    drawmarks(entryDays_, *grid_, mnumark->isChecked());
}

void frmmain::settleCurrentFolder(CurrentFolderOwner::After step) const
{
    CurrentFolderOwner::settle(step, services_.selection, services_.folder);
}

void frmmain::showDayAgain(const QDate &day, YearMonth shown, const QString &text)
{
    fillGrid(DateSteps::firstDay(shown));
    setSelection(day);
    showSelectedDate();
    unreadDay_.reset();
    txtbunmen->setReadOnly(false);
    setEntryText(text);
}

void frmmain::moveTo(const QDate &day)
{
    // No date, no move: nothing is saved or changed.
    if (!day.isValid())
        return;
    changeDate([this, day] { showMonthOf(day); });
}

void frmmain::lbladdmonth_Click()
{
    stepMonth(&DateSteps::nextMonth);
}
void frmmain::lblsubmonth_Click()
{
    stepMonth(&DateSteps::previousMonth);
}
void frmmain::lbladdy_Click()
{
    stepMonth(&DateSteps::nextYear);
}
void frmmain::lvlsuby_Click()
{
    stepMonth(&DateSteps::previousYear);
}

void frmmain::stepMonth(YearMonth (*step)(YearMonth))
{
    changeDate([this, step] {
        showMonthOf(DateSteps::firstDay(step(DateSteps::monthOf(selectedDate()))));
    });
}

void frmmain::lbltoday_Click()
{
    changeDate([this] { showMonthOf(services_.clock.today()); });
}

void frmmain::lbldate_Click(const QDate &day)
{
    changeDate([this, day] { setSelection(day); });
}

void frmmain::navigate(NavigationMenu::Step step)
{
    using Step = NavigationMenu::Step;
    switch (step) {
    case Step::PreviousDay:
        return goToDay(selectedDate().addDays(-1));
    case Step::NextDay:
        return goToDay(selectedDate().addDays(1));
    case Step::PreviousWeek:
        return goToDay(selectedDate().addDays(-7));
    case Step::NextWeek:
        return goToDay(selectedDate().addDays(7));
    case Step::PreviousMonth:
        return lblsubmonth_Click();
    case Step::NextMonth:
        return lbladdmonth_Click();
    case Step::Today:
        return lbltoday_Click();
    }
}

void frmmain::goToDay(const QDate &day)
{
    if (!grid_->cellOf(day)) {
        moveTo(day);
        return;
    }
    changeDate([this, day] { setSelection(day); });
}

void frmmain::showMonthOf(const QDate &day)
{
    fillGrid(DateSteps::firstDay(DateSteps::monthOf(day)));
    gridFilled_ = true;
    // The fill borders today's cell; the selected day takes the one border.
    setSelection(day);
}

void frmmain::setSelection(const QDate &day)
{
    services_.selection.day = day;
    grid_->select(day);
}

void frmmain::showFound(const QDate &day, const QString &search, TextFolding::Kana kana)
{
    if (DateSteps::monthOf(day) == DateSteps::monthOf(selectedDate()) && grid_->cellOf(day)) {
        // Its month is shown in one of the frames: the day's cell there, as a click selects it.
        changeDate([this, day] { setSelection(day); });
    } else {
        moveTo(day);
    }
    if (selectedDate() != day)
        return;
    const SearchMatcher matcher(search, kana);
    if (const std::optional<MatchRange> found
        = matcher.earliest(matcher.folding().fold(txtbunmen->toPlainText()))) {
        QTextCursor cursor = txtbunmen->textCursor();
        cursor.setPosition(int(found->start));
        cursor.setPosition(int(found->start + found->length), QTextCursor::KeepAnchor);
        txtbunmen->setTextCursor(cursor);
        txtbunmen->ensureCursorVisible();
    }
}

void frmmain::applyDefaultTemplate()
{
    // The box's own emptiness, which the stored text shares, without converting the text.
    if (unreadDay_ || !txtbunmen->document()->isEmpty())
        return;
    tempfile = services_.settings.iniread(SettingsKeys::TemprateFile);
    if (tempfile.isEmpty())
        return;
    try {
        temprate_open();
    } catch (const LarkError &) {
        // A default template that cannot be read leaves the day empty; the move has completed.
    }
}

// Templates: both commands end silently on any failure.

void frmmain::mnuopentemp_Click()
{
    services_.boundary.run(this, [this] {
        // The box of a day that could not be read takes no text: it would never be saved.
        if (unreadDay_)
            return;
        InputComposition::commit(txtbunmen);
        if (!TemplateFile::enterFolder(services_.folder))
            return;
        CommonDialog1.filter = TemplateFile::filter();
        CommonDialog1.initDir = TemplateFile::folder(services_.folder);
        if (!services_.dialogs.showOpen(this, CommonDialog1))
            return;
        tempfile = CommonDialog1.fileName;
        try {
            temprate_open();
        } catch (const LarkError &) {
            return;
        }
        // Like every failure of the template commands, a default that cannot be stored goes
        // unsaid: the template is inserted, the earlier default stays.
        if (services_.dialogs.askYesNo(this, QStringLiteral("これを既定のテンプレートにするか")))
            static_cast<void>(services_.settings.iniwrite(SettingsKeys::TemprateFile, tempfile));
        updateClearTemplate();
    });
}

void frmmain::mnusavetemp_Click()
{
    services_.boundary.run(this, [this] {
        InputComposition::commit(txtbunmen);
        if (!TemplateFile::enterFolder(services_.folder))
            return;
        CommonDialog1.filter = TemplateFile::filter();
        CommonDialog1.initDir = TemplateFile::folder(services_.folder);
        if (!services_.dialogs.showSave(this, CommonDialog1))
            return;
        // Saved over a month file or the settings, a template would destroy the diary itself.
        if (ProgramFiles(services_.folder, services_.settings)
                .isOwnOtherThanTemplates(CommonDialog1.fileName)) {
            services_.dialogs.message(this,
                QStringLiteral("このファイルには保存できません。日記が使っているファイルです。\n")
                    + QDir::toNativeSeparators(CommonDialog1.fileName));
            return;
        }
        // Like every failure of the template commands, a failed save ends the command silently;
        // the file, if any, is as it was.
        static_cast<void>(TemplateFile::save(CommonDialog1.fileName, entryText(), services_.codec));
    });
}

void frmmain::updateClearTemplate()
{
    mnucleartemp->setEnabled(!services_.settings.iniread(SettingsKeys::TemprateFile).isEmpty());
}

void frmmain::mnucleartemp_Click()
{
    // As with setting it, a default that cannot be cleared goes unsaid: the setting stays.
    static_cast<void>(services_.settings.iniwrite(SettingsKeys::TemprateFile, QString()));
    updateClearTemplate();
}

// The entry font.

void frmmain::mnufont_Click()
{
    services_.boundary.run(this, [this] {
        // The first use opens on the entry's own font; later ones on the previous choice.
        if (!dlgfont.used)
            dlgfont.font = txtbunmen->font();
        // A cancelled dialog leaves both the setting and the text box's font as they were.
        if (!services_.dialogs.showFont(this, dlgfont))
            return;
        const QFont &chosen = dlgfont.font;
        const QString name = chosen.family();
        const double points
            = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : QFontInfo(chosen).pointSizeF();
        // A font that cannot be stored is applied all the same, as every setting the program
        // fails to write goes unnoticed; the next start keeps the font stored before.
        static_cast<void>(
            FontSetting::write(services_.settings, name, points, chosen.bold(), chosen.italic()));
        // Applied as the next start will restore it.
        applyFont({ name, chosen.bold(), chosen.italic(),
            FontSetting::parseSize(FontSetting::sizeText(points)) });
    });
}

void frmmain::applySavedFont()
{
    if (const std::optional<FontSetting> setting = FontSetting::read(services_.settings))
        applyFont(*setting);
}

void frmmain::applyFont(const FontSetting &setting)
{
    QFont font = txtbunmen->font();
    font.setFamilies(FontFaces::shownFaces(setting.name));
    if (setting.bold)
        font.setBold(*setting.bold);
    if (setting.italic)
        font.setItalic(*setting.italic);
    if (setting.size)
        font.setPointSizeF(*setting.size);
    txtbunmen->setFont(font);
}

// The windows opened from the menus.

std::function<void()> frmmain::entrySaver()
{
    const QPointer<frmmain> self(this);
    return [self] {
        if (self)
            self->datawrite();
    };
}

template <typename Window, typename Make>
void frmmain::openOnce(QPointer<Window> &window, SaveFirst save, Make make)
{
    services_.boundary.run(this, [&] {
        if (save == SaveFirst::Yes)
            datawrite();
        if (!window) {
            window = make();
            window->setAttribute(Qt::WA_DeleteOnClose);
            // Where it was last closed, else beside this window, not over it.
            WindowPlace::keep(window, services_.settings, this);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}

// The page dialogs have no owner: they stay open when this window closes. They save the entry
// first; the about box and the folder dialog do not.

void frmmain::mnuhtml_Click()
{
    openOnce(html_, SaveFirst::Yes, [this] { return new frmhtml(services_, entrySaver()); });
}

void frmmain::mnuhtmupd_Click()
{
    openOnce(history_, SaveFirst::Yes, [this] { return new frmhistory(services_, entrySaver()); });
}

void frmmain::mnuabout_Click()
{
    openOnce(about_, SaveFirst::No, [this] { return new frmAbout(services_); });
}

// Finding what was written.

void frmmain::mnumark_Toggled(bool checked)
{
    services_.boundary.run(this, [this, checked] {
        SearchSettings(services_.settings).setMarksShown(checked);
        drawmarks(entryDays_, *grid_, checked);
        if (checked)
            entryDays_.warm();
    });
}

void frmmain::mnufind_Click()
{
    openOnce(search_, SaveFirst::No, [this] {
        const QPointer<frmmain> self(this);
        return new frmsearch(
            services_,
            [self](const QDate &day, const QString &search, TextFolding::Kana kana) {
                if (self)
                    self->showFound(day, search, kana);
            },
            this);
    });
}

void frmmain::mnusameday_Click()
{
    openOnce(sameday_, SaveFirst::No, [this] {
        const QPointer<frmmain> self(this);
        auto *window = new frmsameday(
            services_,
            [self](const QDate &day) {
                if (self)
                    self->goToDay(day);
            },
            this);
        connect(this, &frmmain::selectionChanged, window, &frmsameday::showDay);
        return window;
    });
    if (sameday_)
        sameday_->showDay(selectedDate());
}

void frmmain::mnuporuka_Click()
{
    openOnce(
        folder_, SaveFirst::No, [this] { return new frminit(services_, /*atStartup=*/false); });
}

void frmmain::mnuimport_Click()
{
    if (!services_.boundary.run(this, [this] { datawrite(); }))
        return;
    auto *dialog = new frmimport(services_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &frmimport::imported, this, [this] {
        // The month on screen may have taken in days: show what is stored now.
        txtbunmen->clear();
        dataread();
        Q_EMIT selectionChanged(selectedDate());
    });
    dialog->open();
}

// The diary leaving the window: printed, to a PDF, as text files.

void frmmain::mnuprint_Click()
{
    if (services_.boundary.run(this, [this] { datawrite(); }))
        outputs_.print(this, txtbunmen->font());
}

void frmmain::mnupdf_Click()
{
    if (services_.boundary.run(this, [this] { datawrite(); }))
        outputs_.pdf(this, txtbunmen->font());
}

void frmmain::mnuexport_Click()
{
    if (services_.boundary.run(this, [this] { datawrite(); }))
        outputs_.exportText(this);
}

// What the versions, backup and restore commands ask of this window.

QDate frmmain::selectedDay() const
{
    return selectedDate();
}

bool frmmain::selectedDayUnread() const
{
    return unreadDay_ == selectedDate();
}

void frmmain::saveEntry()
{
    datawrite();
}

void frmmain::putEntryText(const QString &text)
{
    setEntryText(text);
}

void frmmain::storedEntryChanged()
{
    Q_EMIT selectionChanged(selectedDate());
}

void frmmain::showRestoredMonths()
{
    // The month on screen may have been replaced: marks included, and the search's results are
    // those of the restored months too.
    txtbunmen->clear();
    dataread();
    drawmarks(entryDays_, *grid_, mnumark->isChecked());
    if (search_)
        search_->search();
    Q_EMIT selectionChanged(selectedDate());
}

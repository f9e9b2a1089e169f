#pragma once

#include "support/TestServices.h"
#include "ui/main/ClickableLabel.h"
#include "ui/main/frmmain.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;

// One main window on its own temporary program folder, pinned clock and scripted dialogs.
// The sibling program's folder is the program folder, as after a first start with "poruka.exe"
// beside the program.
class MainWindowFixture {
public:
    explicit MainWindowFixture(
        const QDateTime &now = QDateTime(QDate(2002, 11, 5), QTime(9, 3, 7)));
    ~MainWindowFixture();

    // Creates the window, runs its load as start-up does and shows it. False when the load failed.
    bool start();

    frmmain &window() const { return *window_; }
    // Deletes the window, as the end of the program does.
    void destroyWindow() { window_.reset(); }
    ClickableLabel *cell(int index) const;
    QLabel *label(const QString &name) const;
    ClickableLabel *navigation(const QString &name) const;
    QPlainTextEdit *text() const;

    // A left click on a label, as the user gives it.
    void click(QWidget *widget) const;
    // Types text into the entry box at its end; "\n" presses Return.
    void type(const QString &text) const;
    void trigger(const QString &action) const;

    // The day's row in its month file "nikki/YYYYMM.mdb", read with SQLite itself: nothing when
    // there is no row.
    std::optional<QString> storedRow(const QDate &day) const;
    // Writes a row directly, before the window starts.
    void storeRow(const QDate &day, const QString &text);

    // Cells that carry a border, in order.
    QList<int> borderedCells() const;

    TestServices t;
    AppServices services;

private:
    std::unique_ptr<frmmain> window_;
};

#pragma once

#include "storage/DayVersions.h"
#include "ui/AppServices.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The versions dialog "以前の版": the earlier versions of the selected day, newest first, a
// read-only preview of the chosen one, and "この版に戻す". Modeless; it follows the selection.
class frmversions : public QWidget {
    Q_OBJECT
public:
    // restore(text) saves the entry being edited (so it becomes a version), then puts text in
    // the box and stores it; false when that could not be done.
    using Restore = std::function<bool(const QString &text)>;

    frmversions(AppServices &services, Restore restore);

    // Shows day's versions afresh.
    void showDay(const QDate &day);
    // The main window is gone: nothing can be put back any more.
    void detach();

private:
    void lstversions_currentRowChanged(int row);
    void cmdrestore_Click();

    AppServices &services_;
    Restore restore_;
    QDate day_;
    QList<DayVersion> versions_;

    QLabel *lbldate = nullptr;
    QLabel *lblnone = nullptr;
    QListWidget *lstversions = nullptr;
    QPlainTextEdit *txtpreview = nullptr;
    QPushButton *cmdrestore = nullptr;
};

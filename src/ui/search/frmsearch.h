#pragma once

#include "search/DiarySearch.h"
#include "ui/AppServices.h"

#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QTimer;
class SearchResultModel;

// The search window "日記を検索": a search box, the entries found among every month, newest
// first, and how many were found among how many searched. It searches as the user types, after
// a short pause. Activating a row (double-click or Enter) shows that day in the main window,
// which stays as it is otherwise; Esc closes the window.
class frmsearch : public QWidget {
    Q_OBJECT
public:
    // showFound moves the main window to a day and selects the first place of the search there.
    using ShowFound
        = std::function<void(const QDate &day, const QString &search, TextFolding::Kana)>;

    frmsearch(AppServices &services, ShowFound showFound, QWidget *parent = nullptr);
    ~frmsearch() override;

    // Searches the text in the box now, without waiting for the pause.
    void search();

private:
    void chkkana_Toggled(bool checked);
    void lstfound_Activated(const QModelIndex &index);
    TextFolding::Kana kana() const;

    AppServices &services_;
    ShowFound showFound_;
    DiarySearch diary_;

    QLineEdit *txtsearch = nullptr;
    QCheckBox *chkkana = nullptr;
    QListView *lstfound = nullptr;
    QLabel *lblcount = nullptr;
    QLabel *lblunread = nullptr;
    QTimer *pause_ = nullptr;
    SearchResultModel *found_ = nullptr;
};

#include "ui/search/frmsearch.h"

#include "app/ini.h"
#include "platform/gui/FontFaces.h"
#include "search/SearchSettings.h"
#include "ui/search/SearchHitDelegate.h"
#include "ui/search/SearchResultModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Long enough to let a word be typed, short enough to feel immediate.
constexpr int PauseMs = 250;

} // namespace

frmsearch::frmsearch(AppServices &services, ShowFound showFound, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , services_(services)
    , showFound_(std::move(showFound))
    , diary_(services.monthFiles)
{
    setObjectName(QStringLiteral("frmsearch"));
    setWindowTitle(QStringLiteral("日記を検索"));
    setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(520, 420);

    txtsearch = new QLineEdit(this);
    txtsearch->setObjectName(QStringLiteral("txtsearch"));
    txtsearch->setMaxLength(1000);
    txtsearch->setClearButtonEnabled(true);
    chkkana = new QCheckBox(QStringLiteral("ひらがなとカタカナを区別しない"), this);
    chkkana->setObjectName(QStringLiteral("chkkana"));
    chkkana->setChecked(SearchSettings(services_.settings).kana() == TextFolding::Kana::Alike);

    found_ = new SearchResultModel(this);
    lstfound = new QListView(this);
    lstfound->setObjectName(QStringLiteral("lstfound"));
    lstfound->setModel(found_);
    lstfound->setItemDelegate(new SearchHitDelegate(lstfound));
    lstfound->setUniformItemSizes(true);
    lstfound->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstfound->setSelectionMode(QAbstractItemView::SingleSelection);

    lblcount = new QLabel(this);
    lblcount->setObjectName(QStringLiteral("lblcount"));
    lblunread = new QLabel(this);
    lblunread->setObjectName(QStringLiteral("lblunread"));
    lblunread->setWordWrap(true);
    lblunread->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtsearch);
    layout->addWidget(chkkana);
    layout->addWidget(lstfound, 1);
    layout->addWidget(lblcount);
    layout->addWidget(lblunread);

    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(PauseMs);
    connect(pause_, &QTimer::timeout, this, &frmsearch::search);
    connect(txtsearch, &QLineEdit::textChanged, pause_, qOverload<>(&QTimer::start));
    // Enter in the box searches at once and moves to the list.
    connect(txtsearch, &QLineEdit::returnPressed, this, [this] {
        search();
        if (found_->rowCount() > 0) {
            lstfound->setFocus();
            lstfound->setCurrentIndex(found_->index(0));
        }
    });
    connect(chkkana, &QCheckBox::toggled, this, &frmsearch::chkkana_Toggled);
    connect(lstfound, &QListView::activated, this, &frmsearch::lstfound_Activated);

    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);

    txtsearch->setFocus();
    // The diary is read while the user starts typing.
    diary_.preload();
}

frmsearch::~frmsearch() = default;

TextFolding::Kana frmsearch::kana() const
{
    return chkkana->isChecked() ? TextFolding::Kana::Alike : TextFolding::Kana::Distinct;
}

void frmsearch::search()
{
    pause_->stop();
    const SearchOutcome outcome = diary_.search(txtsearch->text(), kana());
    found_->setHits(outcome.hits);
    if (SearchMatcher(txtsearch->text(), kana()).isEmpty()) {
        lblcount->clear();
    } else {
        const QLocale numbers(QLocale::Japanese, QLocale::Japan);
        lblcount->setText(QStringLiteral("%1件中 %2件")
                              .arg(numbers.toString(outcome.searched),
                                  numbers.toString(qsizetype(outcome.hits.size()))));
    }
    lblunread->setText(QStringLiteral("読めなかった月: ") + outcome.unreadable.join(u'、'));
    lblunread->setVisible(!outcome.unreadable.isEmpty());
}

void frmsearch::chkkana_Toggled(bool checked)
{
    SearchSettings(services_.settings)
        .setKana(checked ? TextFolding::Kana::Alike : TextFolding::Kana::Distinct);
    if (!txtsearch->text().isEmpty())
        search();
}

void frmsearch::lstfound_Activated(const QModelIndex &index)
{
    if (!index.isValid() || !showFound_)
        return;
    showFound_(found_->hit(index.row()).day, txtsearch->text(), kana());
}

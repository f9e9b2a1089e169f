#include "ui/search/frmsameday.h"

#include "platform/gui/FontFaces.h"
#include "ui/ProgramIcon.h"

#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QVBoxLayout>

frmsameday::frmsameday(AppServices &services, MoveTo moveTo, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , moveTo_(std::move(moveTo))
    , list_(services.monthFiles)
{
    setObjectName(QStringLiteral("frmsameday"));
    setWindowTitle(QStringLiteral("過去の同じ日"));
    setWindowIcon(ProgramIcon::icon());
    setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    resize(480, 360);

    lbldate = new QLabel(this);
    lbldate->setObjectName(QStringLiteral("lbldate"));
    lblnone = new QLabel(QStringLiteral("前の年のこの日の日記はありません。"), this);
    lblnone->setObjectName(QStringLiteral("lblnone"));
    lstyears = new QListWidget(this);
    lstyears->setObjectName(QStringLiteral("lstyears"));
    lblunread = new QLabel(this);
    lblunread->setObjectName(QStringLiteral("lblunread"));
    lblunread->setWordWrap(true);
    lblunread->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbldate);
    layout->addWidget(lblnone);
    layout->addWidget(lstyears, 1);
    layout->addWidget(lblunread);

    connect(lstyears, &QListWidget::itemActivated, this, &frmsameday::lstyears_Activated);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void frmsameday::showDay(const QDate &day)
{
    const SameDayList::Outcome outcome = list_.before(day);
    rows_ = outcome.rows;
    lbldate->setText(QStringLiteral("%1月%2日").arg(day.month()).arg(day.day()));
    lstyears->clear();
    for (const SameDayRow &row : rows_)
        lstyears->addItem(SameDayList::caption(row));
    lblnone->setVisible(rows_.isEmpty());
    lblunread->setText(QStringLiteral("読めなかった月: ") + outcome.unreadable.join(u'、'));
    lblunread->setVisible(!outcome.unreadable.isEmpty());
}

void frmsameday::lstyears_Activated(QListWidgetItem *item)
{
    const int row = lstyears->row(item);
    if (row < 0 || row >= rows_.size() || !moveTo_)
        return;
    moveTo_(rows_[row].day);
}

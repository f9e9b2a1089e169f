#include "ui/export/RangeBox.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QDateEdit *dateEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setCalendarPopup(true);
    edit->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    return edit;
}

} // namespace

RangeBox::RangeBox(const DiaryRange &initial, const QDate &today,
    std::function<DiaryRange()> everything, QWidget *parent)
    : QGroupBox(QStringLiteral("期間"), parent)
    , dtpfrom(dateEdit(QStringLiteral("dtpfrom"), this))
    , dtpto(dateEdit(QStringLiteral("dtpto"), this))
{
    setObjectName(QStringLiteral("fraRange"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("から:"), dtpfrom);
    form->addRow(QStringLiteral("まで:"), dtpto);
    auto *quick = new QHBoxLayout;
    const auto button
        = [&](const QString &name, const QString &caption, std::function<DiaryRange()> pick) {
              auto *push = new QPushButton(caption, this);
              push->setObjectName(name);
              push->setAutoDefault(false);
              connect(push, &QPushButton::clicked, this, [this, pick] { setRange(pick()); });
              quick->addWidget(push);
          };
    button(QStringLiteral("cmdmonth"), QStringLiteral("今月"),
        [today] { return DiaryRange::month(today); });
    button(QStringLiteral("cmdyear"), QStringLiteral("今年"),
        [today] { return DiaryRange::year(today); });
    button(QStringLiteral("cmdall"), QStringLiteral("すべて"), std::move(everything));
    form->addRow(quick);
    setRange(initial);
    connect(dtpfrom, &QDateEdit::dateChanged, this, &RangeBox::rangeChanged);
    connect(dtpto, &QDateEdit::dateChanged, this, &RangeBox::rangeChanged);
}

DiaryRange RangeBox::range() const
{
    return { dtpfrom->date(), dtpto->date() };
}

void RangeBox::setRange(const DiaryRange &range)
{
    dtpfrom->setDate(range.from);
    dtpto->setDate(range.to);
}

QDialogButtonBox *RangeBox::okCancelFor(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdok"));
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(this, &RangeBox::rangeChanged, ok, [this, ok] { ok->setEnabled(range().isValid()); });
    return buttons;
}

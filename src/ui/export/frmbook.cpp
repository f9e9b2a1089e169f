#include "ui/export/frmbook.h"

#include "ui/export/RangeBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

frmbook::frmbook(const QString &title, const DiaryRange &initial, const QDate &today,
    std::function<DiaryRange()> everything, const QList<QPageSize> &papers, QWidget *parent)
    : QDialog(parent)
    , fraRange(new RangeBox(initial, today, std::move(everything), this))
    , cbopaper(new QComboBox(this))
    , papers_(papers)
{
    setObjectName(QStringLiteral("frmbook"));
    setWindowTitle(title);
    cbopaper->setObjectName(QStringLiteral("cbopaper"));
    for (const QPageSize &paper : papers_)
        cbopaper->addItem(paper.name());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraRange);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用紙:"), cbopaper);
    layout->addLayout(form);
    layout->addWidget(fraRange->okCancelFor(this));
}

DiaryRange frmbook::range() const
{
    return fraRange->range();
}

QPageSize frmbook::paper() const
{
    const int index = cbopaper->currentIndex();
    return index >= 0 && index < papers_.size() ? papers_[index] : QPageSize(QPageSize::A4);
}

QList<QPageSize> frmbook::standardPapers()
{
    return { QPageSize(QPageSize::A4), QPageSize(QPageSize::JisB5), QPageSize(QPageSize::B5) };
}

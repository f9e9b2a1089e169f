#pragma once

#include "export/DiaryRange.h"

#include <QDialog>
#include <QList>
#include <QPageSize>

#include <functional>

class QComboBox;
class RangeBox;

// The print and PDF dialog: the range and the paper. OK stays off while the range runs
// backwards.
class frmbook : public QDialog {
    Q_OBJECT
public:
    // papers: the sizes offered, the first chosen.
    frmbook(const QString &title, const DiaryRange &initial, const QDate &today,
        std::function<DiaryRange()> everything, const QList<QPageSize> &papers,
        QWidget *parent = nullptr);

    DiaryRange range() const;
    QPageSize paper() const;

    // A4, B5 (JIS) and B5 (ISO): what a PDF is offered. A printer adds its own sizes.
    static QList<QPageSize> standardPapers();

private:
    RangeBox *fraRange;
    QComboBox *cbopaper;
    QList<QPageSize> papers_;
};

#pragma once

#include "export/DiaryRange.h"

#include <QGroupBox>

#include <functional>

class QDateEdit;
class QDialog;
class QDialogButtonBox;

// The "期間" box of the print, PDF and export dialogs: from and to, with the month, the year
// and the whole diary as quick choices.
class RangeBox : public QGroupBox {
    Q_OBJECT
public:
    // everything gives the whole diary's range when its button is pressed.
    RangeBox(const DiaryRange &initial, const QDate &today, std::function<DiaryRange()> everything,
        QWidget *parent = nullptr);

    DiaryRange range() const;
    void setRange(const DiaryRange &range);

    // OK and Cancel for the dialog that chooses this range: OK ("cmdok") accepts it and is
    // offered only while the range runs forwards.
    QDialogButtonBox *okCancelFor(QDialog *dialog);

Q_SIGNALS:
    // Either date changed; the range may now run backwards.
    void rangeChanged();

private:
    QDateEdit *dtpfrom;
    QDateEdit *dtpto;
};

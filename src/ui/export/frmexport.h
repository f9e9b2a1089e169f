#pragma once

#include "export/DiaryRange.h"
#include "export/TextExport.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class RangeBox;

// The export dialog: the range, text or Markdown, how the files are cut, the encoding and the
// line ends. OK stays off while the range runs backwards.
class frmexport : public QDialog {
    Q_OBJECT
public:
    frmexport(const DiaryRange &initial, const TextExport::Options &options, const QDate &today,
        std::function<DiaryRange()> everything, QWidget *parent = nullptr);

    DiaryRange range() const;
    TextExport::Options options() const;

private:
    void follow();

    RangeBox *fraRange;
    QComboBox *cboformat;
    QComboBox *cbosplit;
    QComboBox *cboencoding;
    QCheckBox *chkrefs;
    QComboBox *cbolineend;
};

#include "ui/export/frmexport.h"

#include "ui/export/RangeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

QComboBox *choices(const QString &name, const QStringList &captions, int current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(captions);
    box->setCurrentIndex(current);
    return box;
}

} // namespace

frmexport::frmexport(const DiaryRange &initial, const TextExport::Options &options,
    const QDate &today, std::function<DiaryRange()> everything, QWidget *parent)
    : QDialog(parent)
    , fraRange(new RangeBox(initial, today, std::move(everything), this))
    , cboformat(choices(QStringLiteral("cboformat"),
          { QStringLiteral("テキスト (.txt)"), QStringLiteral("Markdown (.md)") },
          int(options.format), this))
    , cbosplit(choices(QStringLiteral("cbosplit"),
          { QStringLiteral("1つのファイル"), QStringLiteral("1か月に1つのファイル"),
              QStringLiteral("1日に1つのファイル（yyyy-MM-dd）") },
          int(options.split), this))
    , cboencoding(choices(QStringLiteral("cboencoding"),
          { QStringLiteral("UTF-8"), QStringLiteral("シフトJIS（コードページ932）") },
          int(options.encoding), this))
    , chkrefs(
          new QCheckBox(QStringLiteral("シフトJISにない文字を &&#NNNN; で書く（Markdown）"), this))
    , cbolineend(choices(QStringLiteral("cbolineend"),
          { QStringLiteral("LF"), QStringLiteral("CR LF") }, int(options.lineEnd), this))
{
    setObjectName(QStringLiteral("frmexport"));
    setWindowTitle(QStringLiteral("書き出し"));
    chkrefs->setObjectName(QStringLiteral("chkrefs"));
    chkrefs->setChecked(options.numericReferences);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraRange);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("形式:"), cboformat);
    form->addRow(QStringLiteral("ファイル:"), cbosplit);
    form->addRow(QStringLiteral("文字コード:"), cboencoding);
    form->addRow(QString(), chkrefs);
    form->addRow(QStringLiteral("改行:"), cbolineend);
    layout->addLayout(form);
    layout->addWidget(fraRange->okCancelFor(this));
    connect(cboformat, &QComboBox::currentIndexChanged, this, &frmexport::follow);
    connect(cboencoding, &QComboBox::currentIndexChanged, this, &frmexport::follow);
    follow();
}

// References are a choice of Markdown in code page 932 alone: plain text keeps no markup.
void frmexport::follow()
{
    chkrefs->setEnabled(cboformat->currentIndex() == int(TextExport::Format::Markdown)
        && cboencoding->currentIndex() == int(TextExport::Encoding::Cp932));
}

DiaryRange frmexport::range() const
{
    return fraRange->range();
}

TextExport::Options frmexport::options() const
{
    TextExport::Options chosen;
    chosen.format = TextExport::Format(cboformat->currentIndex());
    chosen.split = TextExport::Split(cbosplit->currentIndex());
    chosen.encoding = TextExport::Encoding(cboencoding->currentIndex());
    chosen.lineEnd = TextExport::LineEnd(cbolineend->currentIndex());
    chosen.numericReferences = chkrefs->isEnabled() && chkrefs->isChecked();
    return chosen;
}

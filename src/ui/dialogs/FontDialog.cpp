#include "ui/dialogs/FontDialog.h"

#include "diary/FontChoice.h"
#include "diary/FontSetting.h"
#include "platform/gui/FontFamilyNames.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QVBoxLayout>

#include <optional>

namespace {

constexpr int FamilyRole = Qt::UserRole; // a face item's family name as Qt knows it
constexpr int SizeRole = Qt::UserRole; // a size item's points

QLabel *buddyLabel(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// Selects the first item for which matches is true; no selection when none is.
template <typename Match> void selectFirst(QListWidget *list, Match matches)
{
    for (int row = 0; row < list->count(); ++row) {
        if (matches(list->item(row))) {
            list->setCurrentRow(row);
            list->scrollToItem(list->item(row));
            return;
        }
    }
    list->setCurrentRow(-1);
}

} // namespace

QString FontDialog::sampleText()
{
    return QStringLiteral("あア亜Aa 12");
}

FontDialog::FontDialog(const QFont &initial, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("フォント"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    faceEdit_ = new QLineEdit;
    faceEdit_->setObjectName(QStringLiteral("faceEdit"));
    faceList_ = new QListWidget;
    faceList_->setObjectName(QStringLiteral("faceList"));
    styleEdit_ = new QLineEdit;
    styleEdit_->setObjectName(QStringLiteral("styleEdit"));
    styleEdit_->setReadOnly(true);
    styleList_ = new QListWidget;
    styleList_->setObjectName(QStringLiteral("styleList"));
    sizeEdit_ = new QLineEdit;
    sizeEdit_->setObjectName(QStringLiteral("sizeEdit"));
    sizeList_ = new QListWidget;
    sizeList_->setObjectName(QStringLiteral("sizeList"));
    sizeProblem_ = new QLabel;
    sizeProblem_->setObjectName(QStringLiteral("sizeProblem"));
    sizeProblem_->setWordWrap(true);

    // The sample keeps its place whatever the size: a large one is cut at the frame.
    auto *sampleBox = new QGroupBox(QStringLiteral("サンプル"));
    sample_ = new QLabel(sampleText());
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFixedSize(280, 72);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons_->setObjectName(QStringLiteral("buttons"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(QStringLiteral("フォント名(&F):"), faceEdit_), 0, 0);
    grid->addWidget(buddyLabel(QStringLiteral("スタイル(&Y):"), styleList_), 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("サイズ(&S):"), sizeEdit_), 0, 2);
    grid->addWidget(faceEdit_, 1, 0);
    grid->addWidget(styleEdit_, 1, 1);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(faceList_, 2, 0);
    grid->addWidget(styleList_, 2, 1);
    grid->addWidget(sizeList_, 2, 2);
    grid->addWidget(sizeProblem_, 3, 0, 1, 3);
    grid->addWidget(sampleBox, 4, 0, 1, 2);
    grid->addWidget(buttons_, 4, 2, Qt::AlignBottom);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    faceList_->setMinimumWidth(200);
    sizeEdit_->setMaximumWidth(90);
    sizeList_->setMaximumWidth(90);

    fillFaces();
    styleList_->addItems(FontChoice::styleNames());
    for (double size : FontChoice::listedSizes()) {
        auto *item = new QListWidgetItem(FontSetting::sizeText(size), sizeList_);
        item->setData(SizeRole, size);
    }

    selectInitialFace(initial);
    faceEdit_->setText(faceList_->currentItem() ? faceList_->currentItem()->text() : QString());
    styleList_->setCurrentRow(FontChoice::styleIndex(initial.bold(), initial.italic()));
    styleEdit_->setText(styleList_->currentItem()->text());
    const qreal points
        = initial.pointSizeF() > 0 ? initial.pointSizeF() : QFontInfo(initial).pointSizeF();
    sizeEdit_->setText(FontSetting::sizeText(points));
    sizeTyped(sizeEdit_->text());

    connect(faceEdit_, &QLineEdit::textEdited, this, &FontDialog::faceTyped);
    connect(faceList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item && !typingFace_)
            faceEdit_->setText(item->text());
        showChoice();
    });
    connect(styleList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            styleEdit_->setText(item->text());
        showChoice();
    });
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontDialog::sizeTyped);
    connect(sizeList_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        sizeEdit_->setText(item->text());
        sizeTyped(item->text());
    });
    connect(sizeList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item && item->text() != sizeEdit_->text()) {
            sizeEdit_->setText(item->text());
            sizeTyped(item->text());
        }
    });
    showChoice();
    faceEdit_->setFocus();
}

void FontDialog::fillFaces()
{
    // Faces that hold Japanese first, then the rest, each group in the database's order.
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    const QSet<QString> isJapanese(japanese.cbegin(), japanese.cend());
    QStringList others;
    for (const QString &family : QFontDatabase::families()) {
        if (!isJapanese.contains(family))
            others << family;
    }
    const QHash<QString, QString> localNames = FontFamilyNames::localNames(QStringLiteral("ja"));
    for (const QString &family : japanese + others) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const QString local = localNames.value(family);
        auto *item = new QListWidgetItem(local.isEmpty() ? family : local, faceList_);
        item->setData(FamilyRole, family);
    }
}

void FontDialog::selectInitialFace(const QFont &initial)
{
    // The font's own list of faces names the layout's Windows face first, then its stand-ins;
    // the first one installed is the one the entry shows.
    QStringList wanted = initial.families();
    if (wanted.isEmpty())
        wanted << initial.family();
    wanted << QFontInfo(initial).family();
    for (const QString &family : wanted) {
        selectFirst(faceList_, [&](const QListWidgetItem *item) {
            return item->data(FamilyRole).toString().compare(family, Qt::CaseInsensitive) == 0
                || item->text().compare(family, Qt::CaseInsensitive) == 0;
        });
        if (faceList_->currentItem())
            return;
    }
    if (faceList_->count() > 0)
        faceList_->setCurrentRow(0);
}

void FontDialog::faceTyped(const QString &text)
{
    // Typing a name selects the first face whose name begins with it.
    if (text.isEmpty())
        return;
    const QScopedValueRollback typing(typingFace_, true);
    selectFirst(faceList_, [&](const QListWidgetItem *item) {
        return item->text().startsWith(text, Qt::CaseInsensitive)
            || item->data(FamilyRole).toString().startsWith(text, Qt::CaseInsensitive);
    });
    showChoice();
}

void FontDialog::sizeTyped(const QString &text)
{
    const std::optional<double> size = FontChoice::parseTypedSize(text);
    {
        const QSignalBlocker quiet(sizeList_);
        selectFirst(sizeList_, [&](const QListWidgetItem *item) {
            return size && item->data(SizeRole).toDouble() == *size;
        });
    }
    sizeProblem_->setText(size
            ? QString()
            : QStringLiteral("サイズは %1 から %2 までの数値で指定してください。")
                  .arg(FontChoice::SmallestSize)
                  .arg(FontChoice::LargestSize));
    showChoice();
}

void FontDialog::showChoice()
{
    const bool valid
        = faceList_->currentItem() && FontChoice::parseTypedSize(sizeEdit_->text()).has_value();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(valid);
    if (valid)
        sample_->setFont(selectedFont());
}

QFont FontDialog::selectedFont() const
{
    QFont font;
    if (const QListWidgetItem *face = faceList_->currentItem())
        font.setFamily(FontFamilyNames::storedName(face->data(FamilyRole).toString()));
    if (const std::optional<double> size = FontChoice::parseTypedSize(sizeEdit_->text()))
        font.setPointSizeF(*size);
    const int style = styleList_->currentRow();
    font.setBold(FontChoice::styleIsBold(style));
    font.setItalic(FontChoice::styleIsItalic(style));
    return font;
}

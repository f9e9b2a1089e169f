#include "ui/LazyIconStyle.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

QImage picture(const QIcon &icon, int size, QIcon::Mode mode)
{
    return icon.pixmap(QSize(size, size), mode).toImage();
}

// A small form with what the main window is made of, drawn in style; overflowShown tells
// whether the menu bar showed its overflow button.
QImage drawnForm(QStyle *style, int menuBarWidth, bool *overflowShown)
{
    QWidget form;
    form.setStyle(style);
    auto *layout = new QVBoxLayout(&form);
    auto *bar = new QMenuBar(&form);
    bar->setStyle(style);
    for (const char *title : { "ファイル", "設定", "検索", "ヘルプ" })
        bar->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("項目"));
    bar->setFixedWidth(menuBarWidth);
    layout->setMenuBar(bar);
    auto *text = new QPlainTextEdit(QStringLiteral("今日は晴れ。\n公園を散歩した。"), &form);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *label = new QLabel(QStringLiteral("2002/11/05"), &form);
    auto *button = new QPushButton(QStringLiteral("キャンセル"), &form);
    for (QWidget *widget : { static_cast<QWidget *>(text), static_cast<QWidget *>(label),
             static_cast<QWidget *>(button) }) {
        widget->setStyle(style);
        layout->addWidget(widget);
    }
    form.resize(240, 200);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return {};
    const QImage drawn = form.grab().toImage();
    const auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    *overflowShown = overflow && overflow->isVisible();
    return drawn;
}

} // namespace

// The program's style: the toolkit's, with the overflow buttons' icons read only when drawn.
class tst_lazyiconstyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void iconsDrawAsTheBaseStyles_data();
    void iconsDrawAsTheBaseStyles();
    void formsDrawAsInTheBaseStyle_data();
    void formsDrawAsInTheBaseStyle();

private:
    std::unique_ptr<QStyle> base_;
    std::unique_ptr<LazyIconStyle> lazy_;
};

void tst_lazyiconstyle::initTestCase()
{
    base_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    lazy_ = std::make_unique<LazyIconStyle>(QStringLiteral("Fusion"));
    QVERIFY(base_);
    QCOMPARE(lazy_->baseStyle()->name(), base_->name());
}

void tst_lazyiconstyle::iconsDrawAsTheBaseStyles_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("menu bar overflow, deferred")
        << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("tool bar overflow, deferred") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("an icon of a dialog") << int(QStyle::SP_DialogCancelButton);
    QTest::newRow("a message icon") << int(QStyle::SP_MessageBoxWarning);
}

void tst_lazyiconstyle::iconsDrawAsTheBaseStyles()
{
    QFETCH(int, which);
    const auto pixmap = QStyle::StandardPixmap(which);
    const QIcon theirs = base_->standardIcon(pixmap);
    const QIcon ours = lazy_->standardIcon(pixmap);
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.availableSizes(), theirs.availableSizes());
    for (const int size : { 12, 16, 24, 32 }) {
        QCOMPARE(ours.actualSize(QSize(size, size)), theirs.actualSize(QSize(size, size)));
        for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled, QIcon::Active })
            QCOMPARE(picture(ours, size, mode), picture(theirs, size, mode));
    }
    // A copy draws the same, before and after the first picture. It is compared with an icon
    // of the base style that has not been drawn yet either: since Qt 6.8 an icon keeps the
    // pictures it has scaled, so one drawn at other sizes before gives other pixels.
    const QIcon copy = lazy_->standardIcon(pixmap);
    const QIcon copied = copy;
    const QIcon undrawn = base_->standardIcon(pixmap);
    QCOMPARE(picture(copied, 16, QIcon::Normal), picture(undrawn, 16, QIcon::Normal));
    QCOMPARE(picture(copy, 16, QIcon::Normal), picture(undrawn, 16, QIcon::Normal));
}

void tst_lazyiconstyle::formsDrawAsInTheBaseStyle_data()
{
    QTest::addColumn<int>("menuBarWidth");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("every menu title fits") << 240 << false;
    QTest::newRow("too narrow: the overflow button shows") << 90 << true;
}

void tst_lazyiconstyle::formsDrawAsInTheBaseStyle()
{
    QFETCH(int, menuBarWidth);
    QFETCH(bool, overflow);
    bool theirOverflow = !overflow;
    bool ourOverflow = !overflow;
    const QImage theirs = drawnForm(base_.get(), menuBarWidth, &theirOverflow);
    const QImage ours = drawnForm(lazy_.get(), menuBarWidth, &ourOverflow);
    QVERIFY(!theirs.isNull());
    QCOMPARE(theirOverflow, overflow);
    QCOMPARE(ourOverflow, overflow);
    QCOMPARE(ours, theirs);
}

QTEST_MAIN(tst_lazyiconstyle)
#include "tst_lazyiconstyle.moc"

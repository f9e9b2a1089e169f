// The captions of the two page dialogs in the faces installed here: each fits the rectangle the
// layout gives it, and none touches the window's edge.

#include "platform/gui/FontFaces.h"
#include "support/TestServices.h"
#include "ui/VerticalCaptionButton.h"
#include "ui/pages/frmhistory.h"
#include "ui/pages/frmhtml.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// Least room between a caption and the edge of what it is drawn in.
constexpr int Margin = 2;

// Where a label's caption is drawn, in the label.
QRect captionRect(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    const QSize size(metrics.horizontalAdvance(label->text()), metrics.height());
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, room);
}

void checkCaptions(QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(window))
            continue;
        const QByteArray name = label->objectName().toUtf8();
        const QRect caption = captionRect(label);
        QVERIFY2(label->contentsRect().contains(caption),
            qPrintable(QStringLiteral("%1 %2x%3 in %4x%5 %6")
                           .arg(label->objectName())
                           .arg(caption.width())
                           .arg(caption.height())
                           .arg(label->contentsRect().width())
                           .arg(label->contentsRect().height())
                           .arg(label->font().toString())));
        const QRect inWindow(label->mapTo(window, caption.topLeft()), caption.size());
        QVERIFY2(inWindow.left() >= Margin, name.constData());
        QVERIFY2(inWindow.right() < window->width() - Margin, name.constData());
    }
    for (const QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text().isEmpty())
            continue;
        const QByteArray name = button->objectName().toUtf8();
        const QFontMetrics metrics(button->font());
        const int width = metrics.horizontalAdvance(button->text());
        if (const auto *vertical = qobject_cast<const VerticalCaptionButton *>(button)) {
            QVERIFY2(width <= vertical->captionRoom().width(), name.constData());
            QVERIFY2(metrics.height() <= vertical->captionRoom().height(), name.constData());
            continue;
        }
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room
            = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(width <= room.width(), name.constData());
    }
}

} // namespace

class tst_pagecaptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The forms' own font, as the program sets it at start-up.
    void initTestCase()
    {
        QApplication::setFont(FontFaces::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    }

    void diaryPageDialog()
    {
        TestServices t;
        AppServices services = t.services();
        frmhtml dialog(services, [] {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        checkCaptions(&dialog);
    }

    void historyDialog()
    {
        TestServices t;
        AppServices services = t.services();
        frmhistory form(services, [] {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        checkCaptions(form.centralWidget());
    }
};

QTEST_MAIN(tst_pagecaptions)
#include "tst_pagecaptions.moc"

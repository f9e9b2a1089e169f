#include "support/WindowChecks.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

void verifyFixedWindow(const QWidget &window)
{
    const QByteArray name = window.objectName().toUtf8();
    QVERIFY2(!(window.windowFlags() & Qt::WindowMinimizeButtonHint), name.constData());
    QVERIFY2(!(window.windowFlags() & Qt::WindowMaximizeButtonHint), name.constData());
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

void verifyControl(
    const QWidget &form, const QString &name, const QRect &geometry, const QString &caption)
{
    const auto *widget = form.findChild<QWidget *>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        QCOMPARE(label->text(), caption);
    if (const auto *button = qobject_cast<const QPushButton *>(widget))
        QCOMPARE(button->text(), caption);
}

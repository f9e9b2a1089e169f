#include "support/WindowChecks.h"

#include <QTest>
#include <QWidget>

void verifyFixedWindow(const QWidget &window)
{
    const QByteArray name = window.objectName().toUtf8();
    QVERIFY2(!(window.windowFlags() & Qt::WindowMinimizeButtonHint), name.constData());
    QVERIFY2(!(window.windowFlags() & Qt::WindowMaximizeButtonHint), name.constData());
    QCOMPARE(window.minimumSize(), window.maximumSize());
}

#include "MainWindowFixture.h"

#include "ui/main/ClickableLabel.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

MainWindowFixture::MainWindowFixture(const QDateTime &now)
    : services(t.services())
{
    t.clock.pin(now);
    t.selection.homefolder = t.programFolder.path();
    t.months.SetFolder(t.programFolder.folder().pathWithSeparator());
}

MainWindowFixture::~MainWindowFixture() = default;

bool MainWindowFixture::start()
{
    window_ = std::make_unique<frmmain>(services);
    const bool loaded = t.boundary.run(window_.get(), [this] { window_->load(); });
    window_->show();
    if (!QTest::qWaitForWindowExposed(window_.get()))
        return false;
    return loaded;
}

ClickableLabel *MainWindowFixture::cell(int index) const
{
    return window_->findChild<ClickableLabel *>(QStringLiteral("lbldate%1").arg(index));
}

QLabel *MainWindowFixture::label(const QString &name) const
{
    return window_->findChild<QLabel *>(name);
}

ClickableLabel *MainWindowFixture::navigation(const QString &name) const
{
    return window_->findChild<ClickableLabel *>(name);
}

QPlainTextEdit *MainWindowFixture::text() const
{
    return window_->findChild<QPlainTextEdit *>(QStringLiteral("txtbunmen"));
}

void MainWindowFixture::click(QWidget *widget) const
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void MainWindowFixture::type(const QString &typed) const
{
    QPlainTextEdit *box = text();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // Keys for ASCII, Return for "\n"; Japanese arrives as the input method's committed text.
    QString composed;
    const auto commit = [&] {
        if (composed.isEmpty())
            return;
        QInputMethodEvent event;
        event.setCommitString(composed);
        QApplication::sendEvent(box, &event);
        composed.clear();
    };
    for (const QChar c : typed) {
        if (c == u'\n') {
            commit();
            QTest::keyClick(box, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            commit();
            QTest::keyClick(box, c.toLatin1());
        } else {
            composed += c;
        }
    }
    commit();
}

void MainWindowFixture::trigger(const QString &action) const
{
    QAction *item = window_->findChild<QAction *>(action);
    QVERIFY2(item, qPrintable(action));
    item->trigger();
}

std::optional<QString> MainWindowFixture::storedRow(const QDate &day) const
{
    return t.stored(day);
}

void MainWindowFixture::storeRow(const QDate &day, const QString &text)
{
    t.write(day, text);
}

QList<int> MainWindowFixture::borderedCells() const
{
    QList<int> cells;
    for (int index = 1; index <= 74; ++index) {
        if (cell(index)->frameShape() != QFrame::NoFrame)
            cells.append(index);
    }
    return cells;
}

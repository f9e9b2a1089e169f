#include "ui/main/InputComposition.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextLayout>

namespace InputComposition {

QString pending(const QPlainTextEdit *box)
{
    // The box keeps the composition in the layout of the cursor's paragraph, outside its text.
    const QTextLayout *layout = box->textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

void commit(QPlainTextEdit *box)
{
    if (pending(box).isEmpty())
        return;
    if (box->hasFocus())
        QGuiApplication::inputMethod()->commit();
    const QString left = pending(box);
    if (left.isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(left);
    QCoreApplication::sendEvent(box, &event);
    QGuiApplication::inputMethod()->reset();
}

} // namespace InputComposition

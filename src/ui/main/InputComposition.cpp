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
    const QString composing = pending(box);
    if (composing.isEmpty())
        return;
    QInputMethod *method = QGuiApplication::inputMethod();
    method->commit();
    if (pending(box).isEmpty())
        return;
    // The input method kept its composition. Reset, some input methods commit it and some drop
    // it; what was dropped, or is still shown, goes in as the user saw it.
    const int revision = box->document()->revision();
    method->reset();
    if (box->document()->revision() != revision)
        return;
    QInputMethodEvent event;
    event.setCommitString(composing);
    QCoreApplication::sendEvent(box, &event);
}

} // namespace InputComposition

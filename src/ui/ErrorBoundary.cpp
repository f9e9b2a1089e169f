#include "ui/ErrorBoundary.h"

#include "platform/SystemActions.h"
#include "platform/gui/Dialogs.h"

QString ErrorBoundary::messageText(const LarkError &error)
{
    // The Japanese words first, then what the engine said (the file and its own text), so
    // nothing is hidden from whoever has to look into it.
    const QString kind = failureText(error.kind());
    return QStringLiteral("実行時エラー '%1':\n\n%2")
        .arg(error.number())
        .arg(kind.isEmpty() ? error.description() : kind + u'\n' + error.description());
}

void ErrorBoundary::report(QWidget *parent, const LarkError &error)
{
    dialogs_.message(parent, messageText(error));
    system_.endProgram();
}

void ErrorBoundary::reportKept(QWidget *parent, const UnsavedEntryError &error)
{
    dialogs_.message(parent, messageText(error));
}

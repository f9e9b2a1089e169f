#include "app/ErrorBoundary.h"

#include "platform/Dialogs.h"
#include "platform/SystemActions.h"

QString ErrorBoundary::messageText(const LarkError &error)
{
    return QStringLiteral("実行時エラー '%1':\n\n%2").arg(error.number()).arg(error.description());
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

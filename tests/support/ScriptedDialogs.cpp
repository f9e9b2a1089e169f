#include "support/ScriptedDialogs.h"

#include <QTest>

void ScriptedDialogs::message(QWidget *, const QString &text)
{
    messages.append(text);
}

bool ScriptedDialogs::askYesNo(QWidget *, const QString &text)
{
    questions.append(text);
    if (yesNo_.isEmpty()) {
        QTest::qFail("a Yes/No question was asked with no answer queued", __FILE__, __LINE__);
        return false;
    }
    return yesNo_.takeFirst();
}

bool ScriptedDialogs::chooseFile(FileDialogState &state)
{
    if (files_.isEmpty()) {
        QTest::qFail("a file dialog was shown with no answer queued", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QString> answer = files_.takeFirst();
    if (!answer)
        return false;
    state.fileName = *answer;
    return true;
}

bool ScriptedDialogs::showOpen(QWidget *, FileDialogState &state)
{
    openDialogs.append(state);
    return chooseFile(state);
}

bool ScriptedDialogs::showSave(QWidget *, FileDialogState &state)
{
    saveDialogs.append(state);
    return chooseFile(state);
}

bool ScriptedDialogs::showFont(QWidget *, FontDialogState &state)
{
    fontDialogs.append(state);
    if (fonts_.isEmpty()) {
        QTest::qFail("a font dialog was shown with no answer queued", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QFont> answer = fonts_.takeFirst();
    if (!answer)
        return false;
    state.font = *answer;
    state.used = true;
    return true;
}

bool ScriptedDialogs::showFolder(QWidget *, QString &folder)
{
    folderDialogs.append(folder);
    if (folders_.isEmpty()) {
        QTest::qFail("a folder dialog was shown with no answer queued", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QString> answer = folders_.takeFirst();
    if (!answer)
        return false;
    folder = *answer;
    return true;
}

bool ScriptedDialogs::givePassword(QString &password)
{
    if (passwords_.isEmpty()) {
        QTest::qFail("a password dialog was shown with no answer queued", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QString> answer = passwords_.takeFirst();
    if (!answer)
        return false;
    password = *answer;
    return true;
}

bool ScriptedDialogs::askNewPassword(QWidget *, const QString &text, QString &password)
{
    newPasswordDialogs.append(text);
    return givePassword(password);
}

bool ScriptedDialogs::askPassword(QWidget *, const QString &text, QString &password)
{
    passwordDialogs.append(text);
    return givePassword(password);
}

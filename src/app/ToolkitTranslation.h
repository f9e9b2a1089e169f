#pragma once

#include <QString>

class QCoreApplication;

// Qt's own texts (standard buttons, the file dialog, the text box's menu) in Japanese, since
// every other text of the program is Japanese whatever the user's locale.
namespace ToolkitTranslation {

// The folder where Qt's translation files are installed.
QString defaultFolder();

// Loads "qtbase_ja.qm" from folder and installs it into app for the rest of the run. False
// when the file is missing or unreadable: the toolkit's texts then stay as they are.
bool install(QCoreApplication &app, const QString &folder = defaultFolder());

} // namespace ToolkitTranslation

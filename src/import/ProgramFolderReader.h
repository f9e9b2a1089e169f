#pragma once

#include "import/ImportedDiary.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Another program folder, of this program or of the Windows edition: the month files of its
// "nikki" folder ("YYYYMM.mdb"), each read through MonthRowsReader, its templates ("temprate")
// and its page template ("html.txt"). A day's time is its month file's modification time. Its
// settings stay where they are: they describe that installation's folders and fonts.
namespace ProgramFolderReader {

// folder is the program folder or its "nikki" folder. A month file that cannot be read is
// listed as skipped with the reason. Throws ImportError when folder holds no "nikki" folder or
// is ourFolder itself.
ImportedDiary read(const QString &folder, const QString &ourFolder);

// The program folder a chosen folder stands for (its parent when "nikki" was chosen).
QString programFolderOf(const QString &folder);

// Copies the templates of the source's "temprate" folder into ourTemplates (made when missing).
// A template ours lacks is copied byte for byte; one whose bytes ours already has, under its
// name or as an earlier copy, is left; a different one of the same name is kept beside ours as
// "name (2).tpr" (the first free number). Returns the names written; throws ImportError when a
// copy fails.
QStringList copyTemplates(const QString &sourceFolder, const QString &ourTemplates);

// Copies the source's "html.txt" over ourPage: ours, when it differs, is first kept beside it
// as "html.txt.yyyyMMdd-HHmmss" (now), whose name is returned ("" when there was none). Nothing
// happens, and nothing is returned, when the source has none or both are the same. Throws
// ImportError.
std::optional<QString> copyPageTemplate(
    const QString &sourceFolder, const QString &ourPage, const QDateTime &now);

} // namespace ProgramFolderReader

#pragma once

#include "import/ImportedDiary.h"

#include <QString>

// RedNotebook's data folder ("~/.rednotebook/data", or the folder holding it): one file a month,
// "YYYY-MM.txt", a YAML mapping of day numbers to the day's content, of which "text" is the
// entry. RedNotebook keeps no time for an entry: a day's time is its month file's modification
// time. The categories beside the text are not taken in.
namespace RedNotebookReader {

// Throws ImportError when folder holds no RedNotebook month file.
ImportedDiary read(const QString &folder);

} // namespace RedNotebookReader

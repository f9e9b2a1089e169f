#pragma once

#include "import/ImportedDiary.h"

#include <QString>

class TextCodec;

// A folder (and its subfolders) of plain text or Markdown files, one a day, named by their date:
// "2024-03-14.txt", "2024-03-14.md", "20240314.txt", or with a time after the date
// ("2024-03-14 0930.md", "2024-03-14_09-30.txt", "20240314T093015.txt"). A file holds exactly the
// entry's text, in UTF-8 or code page 932, lines ending in LF or CR LF. Several files of one day
// are joined in the order of their times. A day's time is its newest file's modification time.
namespace TextFolderReader {

// Throws ImportError when folder is not a folder that can be read.
ImportedDiary read(const QString &folder, const TextCodec &codec);

} // namespace TextFolderReader

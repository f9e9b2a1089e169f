#pragma once

// Where a diary to take in is kept.
enum class ImportKind {
    ProgramFolder, // another program folder of this diary or of the Windows edition
    RedNotebook, // RedNotebook's data folder: one YAML file a month, "YYYY-MM.txt"
    Almanah, // Almanah's SQLite database "diary.db"
    Lifeograph, // a Lifeograph ".diary" file
    TextFolder, // plain text or Markdown files, one a day, named by their date
};

#pragma once

#include <QString>
#include <QStringList>

class ProgramFolder;
class ini;

// The files the program keeps for itself: the settings file, the page template, the lock file,
// the work files, recovery files, the entry draft, the automatic backup's record, everything in
// the month, template and backup folders, the backups written into the folder remembered for
// them, and the default template wherever it lies. A page the user names must never be one of
// them: writing it would destroy the diary's own data.
class ProgramFiles {
public:
    ProgramFiles(const ProgramFolder &folder, const ini &settings);

    // The lock file that keeps a second copy from opening the same diary.
    static QString lockFileName() { return QStringLiteral("larkpage.lock"); }
    // The page template "html.txt" in the program's folder.
    static QString pageTemplate(const ProgramFolder &folder);
    // The history page's work file "temp.tmp" in the program's folder: the copy of the template
    // being merged.
    static QString historyWorkFile(const ProgramFolder &folder);

    // True when path, once links and ".." are resolved, is one of the program's own files or
    // lies in one of its folders. Hard links to them count as the same file.
    bool isOwn(const QString &path) const;
    // The same, with the templates (the template folder's files and the default template) left
    // out: the files a template may be saved over.
    bool isOwnOtherThanTemplates(const QString &path) const;

private:
    bool isOwn(const QString &path, bool templatesToo) const;

    const ProgramFolder &folder_;
    const ini &settings_;
};

#pragma once

#include <QString>

class ProgramFolder;
class TextCodec;

// Writes the history page: the page is its own template, so each run puts its block (the date
// and the history text) right after the marker line, above the blocks of earlier runs. A page
// that does not exist yet starts from the page template "html.txt". The page is replaced only
// when it has been written whole.
class HistoryPageWriter {
public:
    enum class Outcome {
        Written, // the page is written; the caller shows the folder and the page
        NoFileName, // no page named: the command ends silently
        Failed, // the input is wrong or a step failed: the caller shows failureMessage()
    };

    HistoryPageWriter(const ProgramFolder &folder, const TextCodec &codec)
        : folder_(folder)
        , codec_(codec)
    {
    }

    // site: the folder of the site, which must exist; page: the history page; date: the
    // heading of the block; history: its text, lines ending in CR LF.
    Outcome write(const QString &site, const QString &page, const QString &date,
        const QString &history) const;

    // The work file "temp.tmp" in the program's folder: the copy of the template being merged.
    QString workFile() const;

    static QString failureMessage();

private:
    const ProgramFolder &folder_;
    const TextCodec &codec_;
};

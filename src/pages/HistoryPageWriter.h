#pragma once

#include <QString>

class ProgramFiles;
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
        NoMarker, // the page has no marker line: nothing is written, noMarkerMessage() is shown
        Failed, // the input is wrong, the page is one of the program's own files, or a step
                // failed: the caller shows failureMessage()
    };

    HistoryPageWriter(const ProgramFolder &folder, const TextCodec &codec, const ProgramFiles &own)
        : folder_(folder)
        , codec_(codec)
        , own_(own)
    {
    }

    // site: the folder of the site, which must exist; page: the history page; date: the
    // heading of the block; history: its text, lines ending in CR LF.
    Outcome write(const QString &site, const QString &page, const QString &date,
        const QString &history) const;

    // The work file "temp.tmp" in the program's folder: the copy of the template being merged.
    QString workFile() const { return workFileOf(folder_); }
    static QString workFileOf(const ProgramFolder &folder);

    static QString failureMessage();
    // A page without the marker line would get no block, and the typed history would be lost.
    static QString noMarkerMessage();

private:
    const ProgramFolder &folder_;
    const TextCodec &codec_;
    const ProgramFiles &own_;
};

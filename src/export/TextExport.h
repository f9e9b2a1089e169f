#pragma once

#include "export/DiaryRange.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class MonthFiles;

// The diary of a range as plain text or Markdown files.
//
// One a day ("yyyy-MM-dd.txt" / ".md"): the file holds exactly the entry's text, its stored
// CR LF line ends turned into the chosen ones and every other character as it is, so that
// reading the folder back gives each entry byte for byte. One file, and one a month
// ("yyyy-MM.txt" / ".md"), give each day its heading line (in Markdown a "## " heading), then
// the entry, then a blank line; there every line break of the entry is the chosen one.
class TextExport {
public:
    enum class Format { Text, Markdown };
    enum class Split { OneFile, PerMonth, PerDay };
    enum class Encoding { Utf8, Cp932 };
    enum class LineEnd { Lf, CrLf };

    struct Options {
        Format format = Format::Text;
        Split split = Split::OneFile;
        Encoding encoding = Encoding::Utf8;
        LineEnd lineEnd = LineEnd::Lf;
        // Code page 932 only, Markdown only: characters it cannot hold as "&#NNNN;" instead of
        // refusing the days that have them.
        bool numericReferences = false;
    };

    struct Outcome {
        QStringList written; // the files written, in order
        QStringList unreadable; // months that could not be read: "2003/04"
        // Days whose text code page 932 cannot hold: nothing was written.
        QList<QDate> unencodable;
        QString failure; // why a file could not be written: set when the export stopped there
        bool cancelled = false;
    };

    explicit TextExport(const Options &options)
        : options_(options)
    {
    }

    // "md" or "txt".
    QString extension() const;
    // The file's name of a day ("2026-12-20.md") or of a month ("2026-12.md").
    QString dayFileName(const QDate &day) const;
    QString monthFileName(int year, int month) const;

    // The bytes of one day's file, and of a run of days as the one-file and one-a-month forms
    // write them. Characters the encoding cannot hold are written as "&#NNNN;" when the options
    // allow it, else dropped (run unencodableDays first).
    QByteArray dayFile(const QString &text) const;
    QByteArray daysFile(const QList<DiaryDay> &days) const;

    // True when the encoding holds every character of text (always, for UTF-8).
    bool encodes(const QString &text) const;

    // The files the export would write for range: one path under target (one file), or the
    // names in the folder target. Reads the month files.
    QStringList targets(
        const MonthFiles &files, const DiaryRange &range, const QString &target) const;

    // Writes the range. target is the file (one file) or the folder (the other forms). When
    // code page 932 cannot hold some day's text and references are not chosen, nothing is
    // written and the days are named in the outcome. Each file is written whole or not at all.
    // cancel, asked between files, stops the export; progress hears of each month read.
    Outcome write(const MonthFiles &files, const DiaryRange &range, const QString &target,
        const std::function<bool()> &cancel = {},
        const std::function<void(int, int)> &progress = {}) const;

private:
    bool refuses() const;
    QString lineEnd() const;

    Options options_;
};

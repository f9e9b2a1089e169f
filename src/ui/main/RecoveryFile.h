#pragma once

#include "util/LarkError.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class ProgramFolder;
class TextCodec;

// Where an entry goes that could not be saved, so that it does not vanish when the program ends
// after the failure: a new text file in the program's folder.
class RecoveryFile {
public:
    // "recovery-yyyyMMdd-hhmmss.txt" for the moment of the failure.
    static QString fileName(const QDateTime &moment);

    // Writes text (CR LF line breaks) to a new recovery file and returns its path. The system's
    // encoding is used unless it cannot hold every character, then UTF-8 with a byte order mark.
    // An existing file is never replaced: a number is added to the name. Returns "" and sets
    // *error when the file cannot be written.
    static QString write(const ProgramFolder &folder, const QDateTime &moment, const QString &text,
        const TextCodec &codec, QString *error);

    // The error to report after a failed save of day's text: the failure's number, and its
    // description followed by the name of the recovery file that now holds the text (or why
    // none could be written). An empty text is not lost, so the failure is returned as it was.
    static LarkError rescue(const LarkError &failure, const QDate &day, const QString &text,
        const ProgramFolder &folder, const QDateTime &moment, const TextCodec &codec);
};

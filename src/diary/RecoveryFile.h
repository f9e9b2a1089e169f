#pragma once

#include "util/LarkError.h"
#include "util/WriteResult.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class ProgramFolder;
class TextCodec;

// Where an entry goes that could not be saved, so that it does not vanish when the program ends
// after the failure: a new text file in the program's folder, else in the user's home folder,
// else in the system's temporary folder.
class RecoveryFile {
public:
    // "recovery-yyyyMMdd-hhmmss.txt" for the moment of the failure; a later copy of the same
    // moment has its number before the extension: "recovery-yyyyMMdd-hhmmss-2.txt".
    static QString fileName(const QDateTime &moment, int copy = 1);
    // Whether a file name may be one that fileName gave: "recovery-" ... ".txt".
    static bool isFileName(const QString &name);

    // The folders tried in turn: the program's folder, the home folder, the temporary folder.
    static QStringList places(const ProgramFolder &folder);

    // Writes text (CR LF line breaks) to a new recovery file in folder, readable by its owner
    // only, and sets path to it. The system's encoding is used unless it cannot hold every
    // character, then UTF-8 with a byte order mark. An existing file is never replaced: a number
    // is added to the name. A file that cannot be written whole is not left behind.
    static WriteResult write(const QString &folder, const QDateTime &moment, const QString &text,
        const TextCodec &codec, QString &path);

    // Throws the error to report after a failed save of day's text: the failure's number, and
    // its description followed by the name of the recovery file that now holds the text, tried
    // in each of places in turn. When no place would take it, an UnsavedEntryError saying so
    // (the program must then keep the text on screen). An empty text is not lost, so the failure
    // is thrown as it was.
    [[noreturn]] static void rescue(const LarkError &failure, const QDate &day, const QString &text,
        const QStringList &places, const QDateTime &moment, const TextCodec &codec);
};

#pragma once

#include "util/WriteResult.h"

#include <QString>
#include <QStringList>

class ProgramFolder;
class TextCodec;

// Template files (".tpr"): text in the system's code page whose lines are appended to an entry.
class TemplateFile {
public:
    // The file dialog's filter for templates.
    static QString filter();
    // The template folder "temprate" under the program's folder.
    static QString folder(const ProgramFolder &programFolder);
    // Creates the template folder when missing and makes it the current directory. False when
    // either fails.
    static bool enterFolder(const ProgramFolder &programFolder);

    // The lines of a template, without their line breaks (CR LF, a lone CR or a lone LF). An
    // empty file has no lines; a break at the very end does not start another line. Files from
    // the Japanese Windows edition (code page 932) are read right. Throws LarkError when the
    // file cannot be opened or read.
    static QStringList readLines(const QString &path, const TextCodec &codec);
    // text with each line and a CR LF appended.
    static QString appendLines(const QString &text, const QStringList &lines);
    // Writes text followed by CR LF, replacing an existing file only when complete. A file saved
    // over keeps its encoding (a code page 932 template from the Windows edition stays one) as
    // long as every character fits in it; a new file, or one whose encoding cannot hold the
    // text, is written in the system's encoding.
    static WriteResult save(const QString &path, const QString &text, const TextCodec &codec);
};

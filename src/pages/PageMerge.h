#pragma once

#include <functional>

#include "platform/TextCodec.h"

#include <QList>
#include <QString>

class ProgramFolder;
class SystemActions;

// The comment line of a page template after which new content is written.
inline constexpr char16_t PageMarker[] = u"<!--ここに追加-->";

// One piece of content: written as "<H1>" heading "</H1>" and "<H2>" body "</H2>".
struct PageBlock {
    QString heading;
    QString body;
};

// Every CR LF of text becomes CR "<BR>" LF; lone CRs and LFs stay as they are.
QString crlf2br(const QString &text);

// Copies the template line by line into the output (lines end at CR LF or a lone CR; every
// line written ends in CR LF), writing all blocks after each line that holds the marker.
// The output is written in the encoding the template was read in (characters it cannot hold
// become numeric character references) and replaces an existing file only when complete.
// Throws LarkError when the template cannot be read or the output cannot be written, with the
// file system's description and the number 53 (template not found), 57 (template read error) or
// 75 (template cannot be opened, or the page cannot be written).
void mergePage(const QString &outputPath, const QString &templatePath,
    const QList<PageBlock> &blocks, const TextCodec &codec);

// The page template "html.txt" in the program's folder.
QString pageTemplatePath(const ProgramFolder &folder);

// Opens the page template with the program the desktop associates with it, the program's
// folder as working folder ("スタイル変更"). When it cannot be opened, failed gets the message
// to show, naming the file and the reason.
void openPageTemplate(SystemActions &system, const ProgramFolder &folder,
    const std::function<void(const QString &message)> &failed);

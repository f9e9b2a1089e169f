#pragma once

#include "util/WriteResult.h"

#include <QByteArray>
#include <QString>

// Every file the program writes (settings, pages, templates) is written whole or not at all:
// the bytes go to a temporary file beside the target, which then replaces it in one rename, and
// the folder is flushed after it so that the new name survives a power loss. A crash or a
// failing write leaves the old file as it was.
// Private: the file readable by its owner only from its first byte (the diary's settings and
// templates hold private text); otherwise a new file gets the system's usual permissions and a
// rewritten one keeps its own.
enum class FileAccess { Usual, OwnerOnly };
WriteResult writeFileAtomically(
    const QString &path, const QByteArray &contents, FileAccess access = FileAccess::Usual);

#include "platform/AtomicFile.h"

#include "platform/DiskOps.h"
#include "util/LarkError.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

WriteResult failure(const QSaveFile &file, int error = 0)
{
    if (file.error() != QFileDevice::NoError)
        return WriteResult::failed(file.errorString());
    return WriteResult::failed(error != 0 ? qt_error_string(error) : QString());
}

} // namespace

WriteResult writeFileAtomically(const QString &path, const QByteArray &contents, FileAccess access)
{
    // QSaveFile writes beside the target and renames over it on commit, after flushing to disk;
    // until then the old file stays whole. Falling back to writing in place would give that up.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a short write (disk full, file size limit) shows in write()'s result:
    // a buffered flush at commit takes a short write for success and renames a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file);
    // Before any byte is written: the temporary file is what is renamed in.
    if (access == FileAccess::OwnerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        WriteResult error = failure(file, errno);
        file.cancelWriting();
        return error;
    }
    errno = 0;
    if (file.write(contents) != contents.size()) {
        WriteResult error = failure(file, errno);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return failure(file);
    // The rename is durable only once the folder's entries are on disk, as for the month files.
    try {
        DiskOps::syncFolder(QFileInfo(path).absolutePath());
    } catch (const LarkError &error) {
        return WriteResult::failed(error.description());
    }
    return WriteResult::written();
}

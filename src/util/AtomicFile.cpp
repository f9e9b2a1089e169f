#include "util/AtomicFile.h"

#include <QSaveFile>

namespace {

// Callers tell success from failure by the empty text, so a failure always has words.
QString failure(const QSaveFile &file)
{
    const QString error = file.errorString();
    return error.isEmpty() ? QStringLiteral("Unknown error") : error;
}

} // namespace

QString writeFileAtomically(const QString &path, const QByteArray &contents)
{
    // QSaveFile writes beside the target and renames over it on commit, after flushing to disk;
    // until then the old file stays whole. Falling back to writing in place would give that up.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file);
    if (file.write(contents) != contents.size()) {
        const QString error = failure(file);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return failure(file);
    return QString();
}

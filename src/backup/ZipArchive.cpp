#include "backup/ZipArchive.h"

#include <QFile>

#include <zip.h>

#include <utility>

namespace {

[[noreturn]] void failWith(zip_error_t *error)
{
    const ZipError failure(zip_error_code_zip(error), QString::fromUtf8(zip_error_strerror(error)));
    zip_error_fini(error);
    throw failure;
}

[[noreturn]] void failWithCode(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    failWith(&error);
}

zip_t *openArchive(const QString &path, int flags)
{
    int code = 0;
#ifdef Q_OS_WIN
    // libzip takes names in UTF-8 on Windows, whatever the system's code page.
    const QByteArray name = path.toUtf8();
#else
    const QByteArray name = QFile::encodeName(path);
#endif
    zip_t *archive = zip_open(name.constData(), flags, &code);
    if (!archive)
        failWithCode(code);
    return archive;
}

} // namespace

ZipArchive ZipArchive::openForReading(const QString &path)
{
    return ZipArchive(openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS));
}

ZipArchive ZipArchive::create(const QString &path)
{
    return ZipArchive(openArchive(path, ZIP_CREATE | ZIP_EXCL));
}

ZipArchive::ZipArchive(ZipArchive &&other) noexcept
    : archive_(std::exchange(other.archive_, nullptr))
    , held_(std::move(other.held_))
{
}

ZipArchive::~ZipArchive()
{
    if (archive_)
        zip_discard(archive_);
}

void ZipArchive::fail() const
{
    zip_error_t *error = zip_get_error(archive_);
    throw ZipError(zip_error_code_zip(error), QString::fromUtf8(zip_error_strerror(error)));
}

QList<QByteArray> ZipArchive::rawNames() const
{
    QList<QByteArray> names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (!name)
            fail();
        names.append(QByteArray(name));
    }
    return names;
}

qint64 ZipArchive::size(int index) const
{
    zip_stat_t stat;
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0)
        fail();
    return (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : -1;
}

QDateTime ZipArchive::modified(int index) const
{
    zip_stat_t stat;
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0)
        fail();
    if (!(stat.valid & ZIP_STAT_MTIME))
        return {};
    return QDateTime::fromSecsSinceEpoch(qint64(stat.mtime));
}

QByteArray ZipArchive::read(int index, qint64 limit) const
{
    const qint64 expected = size(index);
    if (expected < 0 || expected > limit)
        failWithCode(ZIP_ER_INCONS);
    zip_file_t *file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file)
        fail();
    QByteArray bytes(expected, Qt::Uninitialized);
    qint64 done = 0;
    while (done < expected) {
        const zip_int64_t got = zip_fread(file, bytes.data() + done, zip_uint64_t(expected - done));
        if (got <= 0) {
            zip_error_t error;
            zip_error_init(&error);
            zip_error_set(&error, zip_error_code_zip(zip_file_get_error(file)),
                zip_error_code_system(zip_file_get_error(file)));
            zip_fclose(file);
            if (got == 0)
                failWithCode(ZIP_ER_INCONS);
            failWith(&error);
        }
        done += got;
    }
    // Reading to the end checks the CRC.
    char extra;
    const zip_int64_t after = zip_fread(file, &extra, 1);
    const int closed = zip_fclose(file);
    if (after != 0)
        failWithCode(after < 0 ? ZIP_ER_CRC : ZIP_ER_INCONS);
    if (closed != 0)
        failWithCode(closed);
    return bytes;
}

void ZipArchive::add(const QString &name, const QByteArray &bytes, const QDateTime &modified)
{
    held_.append(bytes);
    const QByteArray &data = held_.last();
    zip_source_t *source
        = zip_source_buffer(archive_, data.constData(), zip_uint64_t(data.size()), 0);
    if (!source)
        fail();
    const zip_int64_t index
        = zip_file_add(archive_, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail();
    }
    if (zip_file_set_mtime(archive_, zip_uint64_t(index), time_t(modified.toSecsSinceEpoch()), 0)
        != 0)
        fail();
}

void ZipArchive::close(const std::function<void(double)> &progress)
{
    progress_ = progress;
    if (progress_) {
        zip_register_progress_callback_with_state(
            archive_, 0.01,
            [](zip_t *, double done, void *state) {
                (*static_cast<std::function<void(double)> *>(state))(done);
            },
            nullptr, &progress_);
    }
    if (zip_close(archive_) != 0)
        fail(); // the archive stays open and is discarded by the destructor
    archive_ = nullptr;
    held_.clear();
}

#include "backup/ZipArchive.h"
#include "backup/ZipVersion.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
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

ZipArchive ZipArchive::openForReading(const QString &path, const QByteArray &password)
{
    ZipArchive archive(openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS));
    if (!password.isEmpty()
        && zip_set_default_password(archive.archive_, password.constData()) != 0)
        archive.fail();
    return archive;
}

ZipArchive ZipArchive::create(const QString &path)
{
    // The file is made here, owner-only, before the library sees it: the library writes the
    // archive into a temporary file of its own beside it, made with the mode of the file it
    // replaces, so the diary's text is never readable by others, not even half written.
    QFile file(path);
    if (QFileInfo(path).isSymLink()
        || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
            failWithCode(ZIP_ER_EXISTS);
        throw ZipError(ZIP_ER_OPEN, file.errorString() + QStringLiteral(": ") + path);
    }
    file.close();
    return ZipArchive(openArchive(path, ZIP_CREATE | ZIP_TRUNCATE));
}

ZipArchive::ZipArchive(ZipArchive &&other) noexcept
    : archive_(std::exchange(other.archive_, nullptr))
    , held_(std::move(other.held_))
    , packed_(std::move(other.packed_))
    , password_(std::move(other.password_))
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

bool ZipArchive::encrypted(int index) const
{
    zip_stat_t stat;
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0)
        fail();
    return (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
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

void ZipArchive::extractTo(int index, const QString &path, qint64 limit) const
{
    const qint64 expected = size(index);
    if (expected < 0 || expected > limit)
        failWithCode(ZIP_ER_INCONS);
    QFile out(path);
    // Private from its first byte: it holds a month of the diary.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
            QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ZipError(ZIP_ER_WRITE, out.errorString() + QStringLiteral(": ") + path);
    zip_file_t *file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file)
        fail();
    // A piece at a time: a month may be far larger than what should be held in memory.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, piece.data(), zip_uint64_t(piece.size()));
        if (got < 0) {
            zip_error_t error;
            zip_error_init(&error);
            zip_error_set(&error, zip_error_code_zip(zip_file_get_error(file)),
                zip_error_code_system(zip_file_get_error(file)));
            zip_fclose(file);
            failWith(&error); // reading to the end checked the CRC
        }
        if (got == 0)
            break;
        done += got;
        if (done > expected || out.write(piece.constData(), got) != got) {
            zip_fclose(file);
            if (done > expected)
                failWithCode(ZIP_ER_INCONS);
            throw ZipError(ZIP_ER_WRITE, out.errorString() + QStringLiteral(": ") + path);
        }
    }
    const int closed = zip_fclose(file);
    if (done != expected)
        failWithCode(ZIP_ER_INCONS);
    if (closed != 0)
        failWithCode(closed);
    if (!out.flush())
        throw ZipError(ZIP_ER_WRITE, out.errorString() + QStringLiteral(": ") + path);
}

void ZipArchive::add(const QString &name, const QByteArray &bytes, const QDateTime &modified)
{
    addEntry(name, bytes, modified, password_);
}

void ZipArchive::addEntry(const QString &name, const QByteArray &bytes, const QDateTime &modified,
    const QByteArray &password)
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
    // Deflate at zlib's usual level, as zip(1) does: the library's own default is the slowest
    // level, which takes far longer for a few per cent less.
    if (zip_set_file_compression(archive_, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) != 0)
        fail();
    if (zip_file_set_mtime(archive_, zip_uint64_t(index), time_t(modified.toSecsSinceEpoch()), 0)
        != 0)
        fail();
    if (!password.isEmpty()
        && zip_file_set_encryption(
               archive_, zip_uint64_t(index), ZIP_EM_AES_256, password.constData())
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
    packed_.clear();
}

ZipArchive::Packed::Packed(Packed &&other) noexcept
    : archive_(std::exchange(other.archive_, nullptr))
    , name_(std::move(other.name_))
    , modified_(std::move(other.modified_))
    , encrypted_(other.encrypted_)
    , bytes_(std::move(other.bytes_))
    , password_(std::move(other.password_))
{
}

ZipArchive::Packed &ZipArchive::Packed::operator=(Packed &&other) noexcept
{
    if (this != &other) {
        if (archive_)
            zip_discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
        name_ = std::move(other.name_);
        modified_ = std::move(other.modified_);
        encrypted_ = other.encrypted_;
        bytes_ = std::move(other.bytes_);
        password_ = std::move(other.password_);
    }
    return *this;
}

ZipArchive::Packed::~Packed()
{
    if (archive_)
        zip_discard(archive_);
}

ZipArchive::Packed ZipArchive::pack(const QString &name, const QByteArray &bytes,
    const QDateTime &modified, const QByteArray &password)
{
#if LARKPAGE_LIBZIP_1_10
    if (!password.isEmpty()) {
        Packed left(nullptr, name, modified, true);
        left.bytes_ = bytes;
        left.password_ = password;
        return left;
    }
#endif
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!memory)
        failWith(&error);
    // This reference keeps the memory past the close that writes the small archive into it,
    // to be opened again for reading; the reading archive then owns it.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> kept(memory, zip_source_free);
    zip_source_keep(memory);
    zip_t *writing = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (!writing) {
        zip_source_free(memory); // the reference the archive would have taken
        failWith(&error);
    }
    {
        ZipArchive one(writing);
        one.setPassword(password);
        one.add(name, bytes, modified);
        one.close();
    }
    zip_t *reading = zip_open_from_source(memory, ZIP_RDONLY, &error);
    if (!reading)
        failWith(&error);
    kept.release();
    return Packed(reading, name, modified, !password.isEmpty());
}

void ZipArchive::addPacked(Packed &&packed)
{
    if (!packed.archive_) {
        addEntry(packed.name_, packed.bytes_, packed.modified_, packed.password_);
        return;
    }
    packed_.push_back(std::move(packed));
    const Packed &entry = packed_.back();
    // The entry's data as stored, still deflated and encrypted: the library copies it as it is
    // when the entry's method and encryption are those it was stored with.
#if LARKPAGE_LIBZIP_1_10
    zip_source_t *source
        = zip_source_zip_file(archive_, entry.archive_, 0, ZIP_FL_ENCRYPTED, 0, -1, nullptr);
#else
    zip_source_t *source = zip_source_zip(archive_, entry.archive_, 0, ZIP_FL_ENCRYPTED, 0, -1);
#endif
    if (!source)
        fail();
    const zip_int64_t index
        = zip_file_add(archive_, entry.name_.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        fail();
    }
    if (zip_file_set_mtime(
            archive_, zip_uint64_t(index), time_t(entry.modified_.toSecsSinceEpoch()), 0)
        != 0)
        fail();
    // Marked encrypted without a password of its own: nothing is encrypted again.
    if (entry.encrypted_
        && zip_file_set_encryption(archive_, zip_uint64_t(index), ZIP_EM_AES_256, nullptr) != 0)
        fail();
}

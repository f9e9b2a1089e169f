#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

struct zip;

// A failure of the zip library: its error code and description.
class ZipError : public std::runtime_error {
public:
    ZipError(int code, const QString &description)
        : std::runtime_error(description.toStdString())
        , code_(code)
        , description_(description)
    {
    }
    int code() const { return code_; }
    const QString &description() const { return description_; }

private:
    int code_;
    QString description_;
};

// One zip file through libzip: read an existing one, or write a new one whose entries are
// byte arrays held here until close(). Throws ZipError; reading an encrypted entry without its
// password fails with ZIP_ER_NOPASSWD, with another one with ZIP_ER_WRONGPASSWD.
class ZipArchive {
public:
    // Opens an existing archive for reading, with the library's consistency checks; password
    // (when not empty) opens its encrypted entries.
    static ZipArchive openForReading(const QString &path, const QByteArray &password = {});
    // Starts a new archive at path, which must not exist: an empty file readable by its owner
    // only is made there at once, and the archive written into it at close(). The caller
    // removes that file when the archive is never closed.
    static ZipArchive create(const QString &path);

    ZipArchive(ZipArchive &&other) noexcept;
    ZipArchive &operator=(ZipArchive &&) = delete;
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;
    // An archive being written and not closed is discarded: nothing is left on disk.
    ~ZipArchive();

    // The entry names in the archive's order, exactly as stored.
    QList<QByteArray> rawNames() const;
    qint64 size(int index) const;
    QDateTime modified(int index) const;
    // True when the entry is encrypted (with any method).
    bool encrypted(int index) const;
    // The entry's bytes, checked against its CRC. Fails when it is larger than limit.
    QByteArray read(int index, qint64 limit) const;
    // Writes the entry's bytes into a new file at path (readable by its owner only; nothing
    // may be there), a piece at a time, checked against its CRC. Fails when it is larger than limit
    // or cannot be written (ZIP_ER_WRITE).
    void extractTo(int index, const QString &path, qint64 limit) const;

    // Entries added from now on are encrypted with AES-256 under password (UTF-8); an empty
    // one adds them in the clear.
    void setPassword(const QByteArray &password) { password_ = password; }
    // Adds an entry (deflated at level 6) with its modification time.
    void add(const QString &name, const QByteArray &bytes, const QDateTime &modified);
    // Writes the archive; progress gets 0..1 while it is written.
    void close(const std::function<void(double)> &progress = nullptr);

    // One entry deflated (and encrypted, with a password) on its own, in a small archive in
    // memory, so that the work can run on any thread; an archive then takes its bytes as they
    // are (addPacked). Only for entries of 20 bytes or more: the encrypted format carries the
    // checksum of none shorter. libzip 1.10 and later cannot take encrypted data as it is: there
    // an entry with a password keeps its bytes, and the archive deflates and encrypts it at
    // close().
    class Packed {
    public:
        Packed(Packed &&other) noexcept;
        Packed &operator=(Packed &&other) noexcept;
        Packed(const Packed &) = delete;
        Packed &operator=(const Packed &) = delete;
        ~Packed();

    private:
        friend class ZipArchive;
        Packed(zip *archive, const QString &name, const QDateTime &modified, bool encrypted)
            : archive_(archive)
            , name_(name)
            , modified_(modified)
            , encrypted_(encrypted)
        {
        }
        zip *archive_ = nullptr; // holds the one entry, open for reading
        QString name_;
        QDateTime modified_;
        bool encrypted_;
        // Where the entry is left to the archive's close: its bytes and password.
        QByteArray bytes_;
        QByteArray password_;
    };
    // Deflates bytes at level 6 as add() does, encrypted with AES-256 under password when it is
    // not empty; name and modified are the entry's. Safe to call on several threads at once.
    static Packed pack(const QString &name, const QByteArray &bytes, const QDateTime &modified,
        const QByteArray &password);
    // Adds a packed entry as it was packed, under its name, time and encryption: nothing is
    // deflated or encrypted again at close(). Its bytes are held here until then.
    void addPacked(Packed &&packed);

private:
    explicit ZipArchive(zip *archive)
        : archive_(archive)
    {
    }
    [[noreturn]] void fail() const;
    void addEntry(const QString &name, const QByteArray &bytes, const QDateTime &modified,
        const QByteArray &password);

    zip *archive_ = nullptr;
    QList<QByteArray> held_; // the data of added entries, read by the library at close()
    // The packed entries added, read by the library at close(); let go after the archive.
    std::vector<Packed> packed_;
    QByteArray password_; // for the entries added, copied by the library
    std::function<void(double)> progress_;
};

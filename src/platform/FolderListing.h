#pragma once

#include "platform/FileStatus.h"

#include <QString>

#include <optional>
#include <string>

// One folder's entries in the order the system lists them, for walks over many files: names
// stay in the system's own bytes, the kind of an entry comes with the listing where the file
// system tells it, and an entry's status is read relative to the open folder.
class FolderListing {
public:
    enum class Kind {
        File,
        Folder,
        Other, // a link, or an entry the listing does not tell the kind of
    };
    struct Entry {
        const char *name; // valid until the next call of next()
        Kind kind;
    };
    // What an entry leads to, links followed.
    using Status = FileStatus;
    // Tells folders apart whatever path reached them.
    using Identity = FileStatus::Identity;

    // Opens the folder at nativePath (the system's bytes). error() tells when it cannot.
    explicit FolderListing(const std::string &nativePath);
    ~FolderListing();
    FolderListing(const FolderListing &) = delete;
    FolderListing &operator=(const FolderListing &) = delete;

    // 0 while the folder is open and listed without fault, else the system's error number.
    int error() const { return error_; }
    // The open folder's identity; nothing when the system does not say.
    std::optional<Identity> identity() const { return identity_; }
    // The next entry other than "." and "..", or nothing at the end of the listing or on a fault
    // (error() then tells which).
    std::optional<Entry> next();
    // The status of an entry of this folder; nothing when it cannot be read (a broken link).
    std::optional<Status> status(const char *name) const;
    // Ends the listing, so that a walk holds no more open folders than it must.
    void close();

    // The system's description of an error number.
    static QString describe(int error);

private:
    void *dir_ = nullptr;
    int error_ = 0;
    std::optional<Identity> identity_;
};

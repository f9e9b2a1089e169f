#pragma once

#include "platform/FolderListing.h"

#include <QString>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

// The walk behind "検索": every file below a site folder changed on or after a date, not
// excluded by its extension and not the history page itself, gives one line: its name, the
// sentence of its extension, CR LF. Folders are walked depth first, a folder's files before its
// subfolders, each in the order the system lists them.
class ChangedFileScan {
public:
    struct Request {
        QString folder; // the site folder, as typed
        QString date; // files whose time text starts at or after this are listed
        QString exclusion; // extensions found anywhere in this text are left out
        QString historyPage; // left out when a walked path equals it exactly
    };
    // The stored sentence of an extension (already in lower case), "" when none.
    using SentenceLookup = std::function<QString(const QString &extension)>;

    ChangedFileScan(Request request, SentenceLookup sentence);

    // Called as each folder is entered, before it is listed, and again now and then while a
    // large folder is being listed: what a progress display needs.
    std::function<void(const QString &folder)> onFolder;
    // Called with the message for a folder that could not be listed; the walk then goes on
    // with that folder's next sibling.
    std::function<void(const QString &message)> onFailure;

    // Walks the request's folder.
    void run();

    // The lines listed since the last call, each ending in CR LF.
    QString takeLines();
    // Files listed so far.
    qint64 listedCount() const { return listed_; }

    // The sentence of an extension that has none stored.
    static QString defaultSentence();
    // The message for a folder that could not be listed.
    static QString failureMessage(const QString &folder, const QString &reason);

private:
    struct Extension {
        bool excluded = false;
        QString sentence;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view> {}(text);
        }
    };

    void scanfolder(const QString &F, const std::string &nativeF);
    void consider(const FolderListing &listing, const char *name,
        std::optional<std::time_t> lastWrite, const QString &F);
    const Extension &extension(std::string_view raw);
    bool dateReached(const char *text, int length) const;
    void fail(const QString &F, int error);

    Request request_;
    SentenceLookup sentence_;
    QString lines_;
    qint64 listed_ = 0;
    // Extensions met in this scan: the settings do not change while it runs.
    std::unordered_map<std::string, Extension, Hash, std::equal_to<>> extensions_;
    // Folders already walked: a link back to one is not followed again.
    std::set<FolderListing::Identity> visited_;
};

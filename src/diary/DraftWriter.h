#pragma once

#include "diary/EntryDraft.h"

#include <QDate>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Writes and removes the entry draft on a thread of its own, so that typing never waits for
// the disk. Requests are done in the order given; a write not yet begun gives way to a newer
// one. The program's end finishes what was asked before it.
class DraftWriter {
public:
    explicit DraftWriter(QString path);
    ~DraftWriter();
    DraftWriter(const DraftWriter &) = delete;
    DraftWriter &operator=(const DraftWriter &) = delete;

    const QString &path() const { return path_; }
    // Writes draft as the draft file. A failure (a full disk, say) is not reported: the entry
    // is still saved as always, the draft is only a second copy.
    void write(const EntryDraft::Draft &draft);
    // Removes the draft file if the last one this writer wrote was day's: day's entry is saved.
    void removeDay(const QDate &day);
    // Waits until every request given so far is done.
    void wait();

private:
    struct Request {
        std::optional<EntryDraft::Draft> write; // else a removal of removeDay
        QDate day;
    };
    void run();

    const QString path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Request> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    QDate written_; // the day of the draft on disk, as far as this writer made it
    std::thread worker_;
};

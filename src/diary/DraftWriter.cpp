/*
 * Callers queue requests under mutex_, and one worker thread takes them from the front and does
 * the file work with the mutex released, so callers don't wait for the disk. The single condition
 * variable wakes the worker for new requests and wait() for finished ones.
 */
#include "diary/DraftWriter.h"

#include "util/LarkError.h"

#include <utility>

DraftWriter::DraftWriter(QString path)
    : path_(std::move(path))
    , worker_([this] { run(); })
{
}

DraftWriter::~DraftWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void DraftWriter::write(const EntryDraft::Draft &draft)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Only waiting writes are dropped; removals keep their place. A queue of remove(4th),
        // write(5th) given a new write(5th) becomes remove(4th), newer write(5th).
        std::erase_if(queue_, [](const Request &request) { return request.write.has_value(); });
        queue_.push_back({ draft, draft.day });
    }
    changed_.notify_all();
}

void DraftWriter::removeDay(const QDate &day)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A text of that day not yet written is saved already.
        std::erase_if(
            queue_, [&](const Request &request) { return request.write && request.day == day; });
        queue_.push_back({ std::nullopt, day });
    }
    changed_.notify_all();
}

void DraftWriter::wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The worker pops a request before doing it, so an empty queue alone could still mean a write
    // in progress.
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void DraftWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty())
            return; // stopping, with nothing left to do
        const Request request = queue_.front();
        queue_.pop_front();
        busy_ = true;
        const QDate written = written_;
        lock.unlock();
        QDate now = written;
        if (request.write) {
            try {
                EntryDraft::write(path_, *request.write);
                now = request.day;
            } catch (const LarkError &) {
                // The earlier draft, if any, stays as it was.
            }
        } else if (written == request.day) {
            // After a write for the 5th, a removal for the 4th leaves the file alone.
            EntryDraft::remove(path_);
            now = QDate();
        }
        lock.lock();
        written_ = now;
        busy_ = false;
        changed_.notify_all();
    }
}

#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// Items 0..count-1 made on a few threads of their own and taken in order on the caller's thread.
// The threads are made once, not one an item: a new thread waits for the scheduler on a busy
// machine. They run at most `ahead` items beyond the one taken next, so only that many are held
// at once. A failure of make() is thrown again where its item is taken. When the object goes
// (also when the caller stops taking early) the threads end their item in hand and are joined.
template <typename T> class OrderedWork {
public:
    OrderedWork(
        std::size_t count, int threads, std::size_t ahead, std::function<T(std::size_t)> make)
        : make_(std::move(make))
        , slots_(count)
        , ahead_(ahead < 1 ? 1 : ahead)
    {
        for (int t = 0; t < threads && std::size_t(t) < count; ++t) {
            try {
                threads_.emplace_back([this] { run(); });
            } catch (const std::system_error &) {
                break; // with none at all, take() makes each item itself
            }
        }
    }

    ~OrderedWork()
    {
        {
            const std::lock_guard<std::mutex> locked(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        for (std::thread &thread : threads_)
            thread.join();
    }

    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    // The next item in order, waiting for it.
    T take()
    {
        std::unique_lock<std::mutex> locked(mutex_);
        const std::size_t index = taken_++;
        if (threads_.empty()) {
            next_ = taken_;
            locked.unlock();
            return make_(index);
        }
        changed_.notify_all(); // one more item may now be started
        changed_.wait(locked, [&] { return slots_[index].done; });
        Slot slot = std::move(slots_[index]);
        locked.unlock();
        if (slot.failure)
            std::rethrow_exception(slot.failure);
        return std::move(*slot.value);
    }

private:
    struct Slot {
        bool done = false;
        std::optional<T> value;
        std::exception_ptr failure;
    };

    void run()
    {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock<std::mutex> locked(mutex_);
                changed_.wait(locked,
                    [&] { return stopped_ || next_ >= slots_.size() || next_ < taken_ + ahead_; });
                if (stopped_ || next_ >= slots_.size())
                    return;
                index = next_++;
            }
            Slot slot;
            try {
                slot.value.emplace(make_(index));
            } catch (...) {
                slot.failure = std::current_exception();
            }
            slot.done = true;
            {
                const std::lock_guard<std::mutex> locked(mutex_);
                slots_[index] = std::move(slot);
            }
            changed_.notify_all();
        }
    }

    const std::function<T(std::size_t)> make_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> slots_;
    const std::size_t ahead_;
    std::size_t next_ = 0; // the next item a thread starts
    std::size_t taken_ = 0; // items taken by the caller
    bool stopped_ = false;
    std::vector<std::thread> threads_; // last: made once the rest is set up
};

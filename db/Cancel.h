#pragma once
// Stopping a read from another thread. While a CancellationScope stands on
// the thread that reads, Cancel() from any thread kills the reader process of
// the read under way (and of any later read in the scope), and the read
// returns ErrorCode::Cancelled; nothing it would have installed changes.

#include <atomic>

namespace quvelin::db {

class Cancellation {
public:
    void Cancel() { requested_.store(true, std::memory_order_relaxed); }
    bool Requested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};

class CancellationScope {
public:
    explicit CancellationScope(const Cancellation& cancellation);
    ~CancellationScope();
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

private:
    const Cancellation* previous_;
};

// The cancellation of reads on this thread, or nullptr.
const Cancellation* CurrentCancellation();

} // namespace quvelin::db

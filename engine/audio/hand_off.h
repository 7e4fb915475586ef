#pragma once
// What passes between the game's thread and the sound card's without the card ever waiting:
// the card's side only tries the lock, and when the game side holds it at that moment, the
// card does without until its next turn. HandOff carries the game's requests to the card, in
// order; Latest carries the card's last word back.
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class HandOff {
public:
    void push(T item) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(item));
    }

    // Swaps what was pushed since the last take into `into` (which must be empty, and whose
    // storage the game side reuses), so the card's side allocates nothing. False when it
    // could not look at once.
    bool take(std::vector<T>& into) {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        into.swap(pending_);
        return true;
    }

private:
    std::mutex mutex_;
    std::vector<T> pending_;
};

// The card side's latest account, replaced whole each time it is published; the game side reads
// it under the lock (which the card holds only to write it).
template <class T>
class Latest {
public:
    // `fill(T&)` writes the account; skipped (false) when the game side is reading it.
    template <class Fill>
    bool publish(Fill&& fill) {
        std::unique_lock lock(mutex_, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        fill(value_);
        return true;
    }

    template <class Read>
    void read(Read&& read) const {
        std::lock_guard lock(mutex_);
        read(value_);
    }

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace engine

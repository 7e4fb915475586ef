#pragma once
// A provider event. Handlers subscribe once; the provider may raise it from any thread, so the
// list is guarded and handlers run outside the lock.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace services::ads {

template <class Sender, class Args>
class AdEvent {
public:
    using Handler = std::function<void(const std::shared_ptr<Sender>&, const Args&)>;

    void subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void raise(const std::shared_ptr<Sender>& sender, const Args& args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy) h(sender, args);
    }
    size_t subscriber_count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace services::ads

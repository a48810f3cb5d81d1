#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::ads {

// An event of an ad object. It may be raised on another thread than the one
// that subscribes, so its listener list is guarded; listeners run outside the lock.
template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Listener listener) {
        std::lock_guard lock(mutex_);
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(Id id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
    }
    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }
    std::size_t ListenerCount() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }
    void Invoke(Args... args) {
        std::vector<std::pair<Id, Listener>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        for (auto& e : snapshot) e.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Id, Listener>> listeners_;
    Id nextId_ = 1;
};

} // namespace platform::ads

#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace platform::building {

// A world-wide event whose listeners may name the component they belong to: a
// listener whose owner has been destroyed is dropped instead of called, so a
// scene that ends without unsubscribing leaves nothing dangling. Listeners
// added or removed while it is raised take effect from the next time.
template <class... Args>
class PieceEvent {
public:
    using Listener = std::function<void(Args...)>;

    engine::ListenerId AddListener(Listener listener, const engine::Component* owner = nullptr) {
        entries_.push_back({nextId_, engine::Ref<engine::Component>(const_cast<engine::Component*>(owner)),
                            owner != nullptr, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(engine::ListenerId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    std::size_t ListenerCount() {
        DropOrphans();
        return entries_.size();
    }

    void Invoke(Args... args) {
        DropOrphans();
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            const bool removed = std::none_of(entries_.begin(), entries_.end(),
                                              [&](const Entry& live) { return live.id == e.id; });
            if (removed || (e.owned && !e.owner)) continue;
            e.listener(args...);
        }
    }

private:
    struct Entry {
        engine::ListenerId id;
        engine::Ref<engine::Component> owner;
        bool owned;
        Listener listener;
    };
    void DropOrphans() {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    }
    std::vector<Entry> entries_;
    engine::ListenerId nextId_ = 1;
};

} // namespace platform::building

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <functional>
#include <vector>

// A close event of the advertising manager. Each subscriber is held by its
// owner component: an owner subscribes at most once (subscribing again
// replaces its handler, so a double press pays once), and an owner that has
// been destroyed (with its scene) is dropped and never called.
class AdClosedEvent {
public:
    using Handler = std::function<void()>;

    void Subscribe(engine::Component& owner, Handler handler);
    void Unsubscribe(const engine::Component& owner);
    bool IsSubscribed(const engine::Component& owner) const;
    // Subscribers whose owner still exists.
    std::size_t SubscriberCount() const;
    // Calls the handler of every subscriber whose owner exists, in the order they
    // subscribed. A subscriber removed by an earlier handler is not called; one
    // added by a handler waits for the next raise. What escapes a handler is
    // logged with its owner and the next one runs.
    void Raise();
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        engine::Ref<engine::Component> owner;
        Handler handler;
        unsigned long long serial;
    };
    void Prune();

    std::vector<Entry> entries_;
    unsigned long long nextSerial_ = 1;
};

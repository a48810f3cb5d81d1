/*
 * Keeps a list of handlers tied to their owners and calls them when an ad closes. The serial of
 * each entry lets Raise recognise a subscription even while handlers edit the list.
 */
#include "game/services/ads/AdClosedEvent.h"

#include "engine/World.h"

#include <algorithm>

void AdClosedEvent::Prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
}

void AdClosedEvent::Subscribe(engine::Component& owner, Handler handler) {
    Prune();
    for (Entry& e : entries_) {
        if (e.owner.Get() == &owner) {
            // The entry keeps its place and serial, so a replacement made during a raise is called
            // in that same raise if its turn is still to come.
            e.handler = std::move(handler);
            return;
        }
    }
    entries_.push_back({engine::Ref<engine::Component>(owner), std::move(handler), nextSerial_++});
}

void AdClosedEvent::Unsubscribe(const engine::Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.owner || e.owner.Get() == &owner; });
}

bool AdClosedEvent::IsSubscribed(const engine::Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner && e.owner.Get() == &owner; });
}

std::size_t AdClosedEvent::SubscriberCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); }));
}

void AdClosedEvent::Raise() {
    Prune();
    // Iterating over a copy keeps the loop valid when handlers subscribe or unsubscribe. An owner
    // that leaves and rejoins gets a new serial, so it waits for the next raise.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        // Still subscribed with the same subscription, and its owner still there?
        auto now = std::find_if(entries_.begin(), entries_.end(),
                                [&](const Entry& n) { return n.serial == e.serial && n.owner; });
        if (now == entries_.end()) continue;
        const Handler handler = now->handler; // the handler may change the list
        engine::World::Guard(now->owner.Get(), "ad closed", [&] { handler(); });
    }
}

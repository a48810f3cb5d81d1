/*
 * Keeps a flat list of entries, each pairing an event type with a callback, and on a raised event
 * runs those whose type matches. Entries come from the registered field or from AddListener.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(EventTrigger)

void EventTrigger::Entry::Reflect(TypeBuilder<Entry>& t) {
    t.Field("eventID", &Entry::eventID);
    t.Field("callback", &Entry::callback);
}

void EventTrigger::Reflect(TypeBuilder<EventTrigger>& t) {
    t.Field("triggers", &EventTrigger::triggers);
}

// Appends a new entry even when the type already has one: two calls for Drop leave two entries,
// raised in the order they were added.
void EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> listener) {
    Entry entry;
    entry.eventID = type;
    entry.callback.AddListener(std::move(listener));
    triggers.push_back(std::move(entry));
}

void EventTrigger::Raise(EventTriggerType type, BaseEventData& eventData) {
    // A callback may add or remove entries: raise copies of the entries present now.
    const std::vector<Entry> entries = triggers;
    // An entry added by a callback first runs on the next raise; one removed by a callback still
    // runs in this one.
    for (const Entry& entry : entries)
        if (entry.eventID == type) Event<BaseEventData&>(entry.callback).Invoke(eventData);
}

} // namespace engine

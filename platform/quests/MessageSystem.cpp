/*
 * Delivers quest messages to the listeners registered in the current world. AddListener appends an
 * entry and returns its id; the removal functions erase entries by id, by owner with message and
 * parameter, or by owner alone. The other Send overloads build a MessageArgs and pass it to the
 * first, which does the matching and the calls. Without a world or a system, sending and removing
 * do nothing.
 */
#include "platform/quests/MessageSystem.h"

#include "engine/World.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace platform::quests {

MessageSystem* MessageSystem::Find() {
    engine::World* world = engine::World::TryCurrent();
    return world ? world->FindSystem<MessageSystem>() : nullptr;
}

MessageListenerId MessageSystem::AddListener(const void* owner, std::string message, std::string parameter,
                                             MessageListener listener) {
    MessageSystem& s = engine::World::Current().System<MessageSystem>();
    // Ids count up from 1 and are not reused after a removal, so an old id can't remove a newer
    // listener.
    const MessageListenerId id = s.nextId_++;
    s.entries_.push_back({id, owner, std::move(message), std::move(parameter),
                          std::make_shared<MessageListener>(std::move(listener))});
    return id;
}

void MessageSystem::RemoveListener(MessageListenerId id) {
    if (MessageSystem* s = Find()) std::erase_if(s->entries_, [&](const Entry& e) { return e.id == id; });
}

void MessageSystem::RemoveListener(const void* owner, std::string_view message, std::string_view parameter) {
    if (MessageSystem* s = Find())
        std::erase_if(s->entries_, [&](const Entry& e) {
            return e.owner == owner && e.message == message && e.parameter == parameter;
        });
}

void MessageSystem::RemoveAllListeners(const void* owner) {
    if (MessageSystem* s = Find())
        std::erase_if(s->entries_, [&](const Entry& e) { return e.owner == owner; });
}

std::size_t MessageSystem::ListenerCount() {
    MessageSystem* s = Find();
    return s ? s->entries_.size() : 0;
}

void MessageSystem::Send(const MessageArgs& args) {
    MessageSystem* s = Find();
    if (!s) return;
    // Matches are copied out before any call, because a listener may add or remove entries and so
    // invalidate iterators into entries_. The shared pointer keeps a function alive even if it
    // removes itself while running.
    std::vector<std::pair<MessageListenerId, std::shared_ptr<MessageListener>>> matching;
    for (const Entry& e : s->entries_)
        if (e.message == args.message && (e.parameter.empty() || e.parameter == args.parameter))
            matching.emplace_back(e.id, e.listener);
    for (const auto& [id, listener] : matching) {
        // Looked up again by id before each call, since an earlier listener in this delivery may
        // have removed this one.
        const bool stillListening = std::any_of(s->entries_.begin(), s->entries_.end(),
                                                [id = id](const Entry& e) { return e.id == id; });
        if (stillListening) (*listener)(args);
    }
}

void MessageSystem::Send(engine::SceneObject* sender, std::string message, std::string parameter,
                         std::vector<MessageValue> values) {
    Send(MessageArgs{sender, std::move(message), std::move(parameter), std::move(values)});
}

void MessageSystem::Send(engine::SceneObject* sender, const QuestMessage& message) {
    Send(MessageArgs{sender, message.message, message.parameter, message.values});
}

} // namespace platform::quests

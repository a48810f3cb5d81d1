#pragma once

#include "engine/WorldSystem.h"
#include "platform/quests/QuestMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::quests {

using MessageListenerId = std::uint64_t;
using MessageListener = std::function<void(const MessageArgs&)>;

// The quest messages of the running world. Listeners register for a message
// and a parameter (an empty parameter hears every parameter of the message);
// Send delivers synchronously: every matching listener has run when it
// returns, in the order they registered. A listener added during a delivery
// hears the next message; one removed during a delivery is not called after
// its removal. What a listener throws reaches the sender.
class MessageSystem : public engine::WorldSystem {
public:
    static MessageListenerId AddListener(const void* owner, std::string message, std::string parameter,
                                         MessageListener listener);
    static void RemoveListener(MessageListenerId id);
    static void RemoveListener(const void* owner, std::string_view message, std::string_view parameter);
    static void RemoveAllListeners(const void* owner);
    static std::size_t ListenerCount();

    static void Send(const MessageArgs& message);
    static void Send(engine::SceneObject* sender, std::string message, std::string parameter,
                     std::vector<MessageValue> values = {});
    static void Send(engine::SceneObject* sender, const QuestMessage& message);

private:
    struct Entry {
        MessageListenerId id;
        const void* owner;
        std::string message;
        std::string parameter;
        std::shared_ptr<MessageListener> listener;
    };
    static MessageSystem* Find();
    std::vector<Entry> entries_;
    MessageListenerId nextId_ = 1;
};

} // namespace platform::quests

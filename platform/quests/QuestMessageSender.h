#pragma once

#include "engine/scene/Component.h"
#include "platform/quests/QuestMessage.h"

#include <vector>

namespace platform::quests {

// Sends configured messages to the quest message system, from its object.
class QuestMessageSender : public engine::Component {
    ENGINE_TYPE(QuestMessageSender, engine::Component)
public:
    std::vector<QuestMessage> messagesToSend;

    // Sends message `index`; an index that is not configured does nothing.
    void SendToMessageSystem(int index);
    int MessageCount() const { return static_cast<int>(messagesToSend.size()); }

    static void Reflect(engine::TypeBuilder<QuestMessageSender>& t);
};

} // namespace platform::quests

/*
 * Lets content send one of its configured messages by index, with this component's object as the
 * sender.
 */
#include "platform/quests/QuestMessageSender.h"

#include "engine/scene/TypeRegistration.h"
#include "platform/quests/MessageSystem.h"

namespace platform::quests {

void QuestMessageSender::Reflect(engine::TypeBuilder<QuestMessageSender>& t) {
    t.Field("messagesToSend", &QuestMessageSender::messagesToSend);
    t.Method("SendToMessageSystem", &QuestMessageSender::SendToMessageSystem);
}

ENGINE_REGISTER(QuestMessageSender)

void QuestMessageSender::SendToMessageSystem(int index) {
    // An empty list is covered too: the count is 0, so even index 0 returns here.
    if (index < 0 || index >= MessageCount()) return;
    const QuestMessage message = messagesToSend[index]; // a listener may change the list
    MessageSystem::Send(&Object(), message);
}

} // namespace platform::quests

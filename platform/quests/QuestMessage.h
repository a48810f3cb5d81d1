#pragma once

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {
class SceneObject;
}

namespace platform::quests {

// One value carried by a message: a text, a whole number, a number or a flag.
// In content it is written as itself: "Rex_4", 5, 0.5, true.
using MessageValue = std::variant<std::string, int, float, bool>;

// A message as sent and received: its text, its parameter text and its values,
// with the object that sent it (none when code sent it).
struct MessageArgs {
    engine::Ref<engine::SceneObject> sender;
    std::string message;
    std::string parameter;
    std::vector<MessageValue> values;

    // The first value when it is a text, else null.
    const std::string* FirstText() const;
};

// A message configured in content, for a sender or a quest action.
struct QuestMessage {
    ENGINE_STRUCT(QuestMessage)
    std::string message;
    std::string parameter;
    std::vector<MessageValue> values;
    static void Reflect(engine::TypeBuilder<QuestMessage>& t);
};

} // namespace platform::quests

template <>
struct engine::FieldTraits<platform::quests::MessageValue> {
    static std::string Name() { return "message value"; }
    static void Load(platform::quests::MessageValue& out, const nlohmann::json& value, LoadContext& ctx);
    static void Copy(const platform::quests::MessageValue& s, platform::quests::MessageValue& d,
                     const CopyContext&) {
        d = s;
    }
    static nlohmann::json Save(const platform::quests::MessageValue& v);
};

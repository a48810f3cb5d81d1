/*
 * Converts message values between JSON and the variant, and gives access to a leading text value.
 */
#include "platform/quests/QuestMessage.h"

#include "engine/scene/LoadContext.h"

namespace platform::quests {

const std::string* MessageArgs::FirstText() const {
    // The pointer leads into `values`, so it is good only while that element stays in place and
    // keeps its type.
    return values.empty() ? nullptr : std::get_if<std::string>(&values.front());
}

void QuestMessage::Reflect(engine::TypeBuilder<QuestMessage>& t) {
    t.Field("message", &QuestMessage::message);
    t.Field("parameter", &QuestMessage::parameter);
    t.Field("values", &QuestMessage::values);
}

} // namespace platform::quests

namespace engine {

void FieldTraits<platform::quests::MessageValue>::Load(platform::quests::MessageValue& out,
                                                       const nlohmann::json& value, LoadContext& ctx) {
    // The JSON type picks the variant's type: 5 becomes an int, 5.0 a float. A null, an array or
    // an object goes to FailType.
    if (value.is_string())
        out = value.get<std::string>();
    else if (value.is_boolean())
        out = value.get<bool>();
    else if (value.is_number_integer() || value.is_number_unsigned())
        out = value.get<int>();
    else if (value.is_number_float())
        out = value.get<float>();
    else
        detail::FailType(ctx, value, "a text, a number or a bool");
}

nlohmann::json FieldTraits<platform::quests::MessageValue>::Save(const platform::quests::MessageValue& v) {
    // Writes the bare value without a type tag; Load works out the type again from the JSON.
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

} // namespace engine

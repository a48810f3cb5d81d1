#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"
#include "platform/quests/QuestMessage.h"
#include "platform/quests/QuestState.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::quests {

// One item of a quest's offer: a heading, a body text or an icon with a count and a caption.
struct QuestContent {
    ENGINE_STRUCT(QuestContent)
    enum class Kind { Heading, Body, Icon };
    Kind kind = Kind::Body;
    std::string text;
    engine::AssetRef<engine::Sprite> icon; // the icon's picture
    int count = 0;
    static void Reflect(engine::TypeBuilder<QuestContent>& t);
};

// How a counter reacts to a message: add `amount`, or set the value to it.
struct CounterMessage {
    ENGINE_STRUCT(CounterMessage)
    enum class Operation { Add, Set };
    std::string message;
    std::string parameter; // empty: any parameter
    Operation operation = Operation::Add;
    int amount = 1;
    static void Reflect(engine::TypeBuilder<CounterMessage>& t);
};

struct QuestCounterDefinition {
    ENGINE_STRUCT(QuestCounterDefinition)
    int id = 0;
    std::string name;
    int initialValue = 0;
    int minValue = 0;
    int maxValue = 100;
    std::vector<CounterMessage> messages; // heard while the quest is active
    static void Reflect(engine::TypeBuilder<QuestCounterDefinition>& t);
};

// A test of one counter.
struct QuestCondition {
    ENGINE_STRUCT(QuestCondition)
    enum class Comparison { AtLeast, AtMost, Equal };
    int counter = 0;
    Comparison comparison = Comparison::AtLeast;
    int value = 0;
    bool Holds(int counterValue) const;
    static void Reflect(engine::TypeBuilder<QuestCondition>& t);
};

// Messages a quest sends when it enters a state.
struct QuestStateAction {
    ENGINE_STRUCT(QuestStateAction)
    QuestState state = QuestState::Active;
    std::vector<QuestMessage> messages;
    static void Reflect(engine::TypeBuilder<QuestStateAction>& t);
};

// A quest as authored: its identifier, texts, how often it may be accepted,
// its counters, when it succeeds or fails, and what it sends on each state.
// A running quest succeeds once every condition of `successWhen` holds, and
// fails once any condition of `failWhen` holds; counters are tested each time
// one of them changes.
//   {"asset": "Quest", "id": "KillRex", "title": "Kill Rex", "offerText": "...", "maxTimes": 1,
//    "offerContent": [{"kind": "Heading", "text": "Kill Rex"}, {"kind": "Body", "text": "Kill 5 Rex"}],
//    "counters": [{"id": 0, "maxValue": 5, "messages": [{"message": "Kill", "parameter": "Rex"}]}],
//    "successWhen": [{"counter": 0, "value": 5}],
//    "actions": [{"state": "Successful", "messages": [{"message": "Reward", "parameter": "Coin",
//                                                       "values": ["100_50"]}]}]}
class Quest : public engine::Asset {
    ENGINE_TYPE(Quest, engine::Asset)
public:
    std::string id;
    std::string title;
    std::string offerText;
    int maxTimes = 1; // how many times it may be accepted
    std::vector<QuestContent> offerContent;
    std::vector<QuestCounterDefinition> counters;
    std::vector<QuestCondition> successWhen;
    std::vector<QuestCondition> failWhen;
    std::vector<QuestStateAction> actions;

    const QuestCounterDefinition* FindCounter(int counterId) const;

    void LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) override;
    static void Reflect(engine::TypeBuilder<Quest>& t);
};

} // namespace platform::quests

template <>
struct engine::EnumNames<platform::quests::QuestContent::Kind> {
    using K = platform::quests::QuestContent::Kind;
    static constexpr std::pair<const char*, K> values[] = {
        {"Heading", K::Heading}, {"Body", K::Body}, {"Icon", K::Icon}};
};

template <>
struct engine::EnumNames<platform::quests::CounterMessage::Operation> {
    using O = platform::quests::CounterMessage::Operation;
    static constexpr std::pair<const char*, O> values[] = {{"Add", O::Add}, {"Set", O::Set}};
};

template <>
struct engine::EnumNames<platform::quests::QuestCondition::Comparison> {
    using C = platform::quests::QuestCondition::Comparison;
    static constexpr std::pair<const char*, C> values[] = {
        {"AtLeast", C::AtLeast}, {"AtMost", C::AtMost}, {"Equal", C::Equal}};
};

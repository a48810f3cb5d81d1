/*
 * Loads authored quests, checks that they are consistent, and evaluates their conditions. The
 * Reflect functions bind JSON keys to members. Once the base class has loaded a quest,
 * LoadFromJson checks its identifier, then its counters, then the conditions that refer to those
 * counters.
 */
#include "platform/quests/Quest.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

#include <set>

namespace platform::quests {

// The strings here and in the other Reflect functions are the keys used in quest files, so
// renaming one breaks existing content.
void QuestContent::Reflect(engine::TypeBuilder<QuestContent>& t) {
    t.Field("kind", &QuestContent::kind);
    t.Field("text", &QuestContent::text);
    t.Field("icon", &QuestContent::icon);
    t.Field("count", &QuestContent::count);
}

void CounterMessage::Reflect(engine::TypeBuilder<CounterMessage>& t) {
    t.Field("message", &CounterMessage::message);
    t.Field("parameter", &CounterMessage::parameter);
    t.Field("operation", &CounterMessage::operation);
    t.Field("amount", &CounterMessage::amount);
}

void QuestCounterDefinition::Reflect(engine::TypeBuilder<QuestCounterDefinition>& t) {
    t.Field("id", &QuestCounterDefinition::id);
    t.Field("name", &QuestCounterDefinition::name);
    t.Field("initialValue", &QuestCounterDefinition::initialValue);
    t.Field("minValue", &QuestCounterDefinition::minValue);
    t.Field("maxValue", &QuestCounterDefinition::maxValue);
    t.Field("messages", &QuestCounterDefinition::messages);
}

// With AtLeast and a value of 5, a counter at 4 fails and one at 5 passes; AtMost includes its
// bound too. A comparison outside the enum never holds.
bool QuestCondition::Holds(int v) const {
    switch (comparison) {
    case Comparison::AtLeast:
        return v >= value;
    case Comparison::AtMost:
        return v <= value;
    case Comparison::Equal:
        return v == value;
    }
    return false;
}

void QuestCondition::Reflect(engine::TypeBuilder<QuestCondition>& t) {
    t.Field("counter", &QuestCondition::counter);
    t.Field("comparison", &QuestCondition::comparison);
    t.Field("value", &QuestCondition::value);
}

void QuestStateAction::Reflect(engine::TypeBuilder<QuestStateAction>& t) {
    t.Field("state", &QuestStateAction::state);
    t.Field("messages", &QuestStateAction::messages);
}

void Quest::Reflect(engine::TypeBuilder<Quest>& t) {
    t.Field("id", &Quest::id);
    t.Field("title", &Quest::title);
    t.Field("offerText", &Quest::offerText);
    t.Field("maxTimes", &Quest::maxTimes);
    t.Field("offerContent", &Quest::offerContent);
    t.Field("counters", &Quest::counters);
    t.Field("successWhen", &Quest::successWhen);
    t.Field("failWhen", &Quest::failWhen);
    t.Field("actions", &Quest::actions);
}

ENGINE_REGISTER(Quest)

const QuestCounterDefinition* Quest::FindCounter(int counterId) const {
    // The first match wins, which is unambiguous once loading has rejected repeated ids. The
    // pointer leads into the counters vector, so changing that vector can leave it dangling.
    for (const QuestCounterDefinition& c : counters)
        if (c.id == counterId) return &c;
    return nullptr;
}

void Quest::LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) {
    // Must come first: the checks below read the members that loading fills.
    Asset::LoadFromJson(json, ctx);
    if (id.empty()) {
        auto field = ctx.Field("id");
        ctx.Fail("a quest needs its identifier");
    }
    std::set<int> ids;
    for (std::size_t i = 0; i < counters.size(); ++i) {
        auto field = ctx.Field("counters[" + std::to_string(i) + "].id");
        // insert reports false for an id already in the set: with ids 0, 1, 0 the failure comes at
        // counters[2].
        if (!ids.insert(counters[i].id).second)
            ctx.Fail("counter " + std::to_string(counters[i].id) + " repeats");
        // QuestCounter passes these bounds to std::clamp, whose behaviour is undefined when the
        // lower one is above the upper. Equal bounds are allowed and pin the counter to one value.
        if (counters[i].minValue > counters[i].maxValue) ctx.Fail("minValue is above maxValue");
    }
    // Shared by both condition lists; the list name goes into the field path. If the only counter
    // has id 0, a first success condition on counter 1 is reported at successWhen[0].counter. An
    // empty list passes.
    auto checkConditions = [&](const std::vector<QuestCondition>& conditions, const std::string& list) {
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            auto field = ctx.Field(list + "[" + std::to_string(i) + "].counter");
            if (!FindCounter(conditions[i].counter))
                ctx.Fail("there is no counter " + std::to_string(conditions[i].counter));
        }
    };
    checkConditions(successWhen, "successWhen");
    checkConditions(failWhen, "failWhen");
}

} // namespace platform::quests

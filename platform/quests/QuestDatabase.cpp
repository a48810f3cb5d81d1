/*
 * Looks quests up by identifier with a linear search in list order and checks the list as it
 * loads. Find and the duplicate check both rest on IndexOf, which returns the first match.
 */
#include "platform/quests/QuestDatabase.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"

namespace platform::quests {

ENGINE_REGISTER(QuestDatabase)

std::shared_ptr<Quest> QuestDatabase::Find(std::string_view questId) const {
    const int index = IndexOf(questId);
    return index < 0 ? nullptr : quests[index];
}

int QuestDatabase::IndexOf(std::string_view questId) const {
    for (std::size_t i = 0; i < quests.size(); ++i)
        if (quests[i] && quests[i]->id == questId) return static_cast<int>(i);
    return -1;
}

void QuestDatabase::LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        auto field = ctx.Field("quests[" + std::to_string(i) + "]");
        if (!quests[i]) ctx.Fail("the entry names no quest");
        // A repeat shows up as an earlier first match: for A, B, A the third entry has index 2,
        // but IndexOf gives 0.
        if (IndexOf(quests[i]->id) != static_cast<int>(i))
            ctx.Fail("the identifier '" + quests[i]->id + "' repeats");
    }
}

} // namespace platform::quests

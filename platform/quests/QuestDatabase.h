#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"
#include "platform/quests/Quest.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::quests {

// The ordered list of a game's quests: {"asset": "QuestDatabase", "quests": ["Quests/KillRex", ...]}.
// Identifiers are unique within it.
class QuestDatabase : public engine::Asset {
    ENGINE_TYPE(QuestDatabase, engine::Asset)
public:
    std::vector<engine::AssetRef<Quest>> quests;

    // The quest with that identifier, or null.
    std::shared_ptr<Quest> Find(std::string_view questId) const;
    // Its position in the list, or -1.
    int IndexOf(std::string_view questId) const;

    void LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) override;
    static void Reflect(engine::TypeBuilder<QuestDatabase>& t) { t.Field("quests", &QuestDatabase::quests); }
};

} // namespace platform::quests

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "game/player/quests/SaveQuest.h"
#include "platform/quests/QuestMessage.h"

#include <string>
#include <string_view>
#include <vector>

// The game's quest handler. While enabled it hears the quest actions' messages:
//   "Reward" / "Coin"   "coins_experience": pays both, shows "Great! $coins Exp
//                        experience", stores the quest codes, ends the quest in
//                        progress and counts it for the rating prompt;
//   "Reset" / "MaxTime" a quest identifier: that quest may be accepted once
//                        more and is abandoned;
//   "Spawn" / "Dinos"   "Species_count": brings the species up to the count (a
//                        species whose name holds "_" cannot be named so);
//   "Spawn" / "Items"   a template path: the quest item, in front of the player.
// A value is checked whole before anything is paid or made; a bad one is
// logged with its message and changes nothing.
class QuestInventory : public engine::Component {
    ENGINE_TYPE(QuestInventory, engine::Component)
public:
    std::vector<engine::AssetRef<platform::quests::Quest>> ResetQuests; // not used
    engine::Ref<SaveQuest> SaveSet;

    void OnEnable() override;
    void OnDisable() override;
    void OnMessage(const platform::quests::MessageArgs& message);

    // Its part in the quest package's save: it records "null" and restores nothing.
    std::string RecordData() const { return "null"; }
    void ApplyData(const std::string&) {}

    static void Reflect(engine::TypeBuilder<QuestInventory>& t);

private:
    void Reward(const platform::quests::MessageArgs& message, const std::string& value);
    void ResetQuest(const std::string& value);
    void SpawnDinos(const platform::quests::MessageArgs& message, const std::string& value);
    void SpawnItem(const platform::quests::MessageArgs& message, const std::string& value);
};

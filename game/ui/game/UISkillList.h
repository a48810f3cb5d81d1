#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/player/skills/Skillbar.h"
#include "game/ui/game/UISkillbarSlot.h"

#include <vector>

// The HUD's skill buttons: one per skill record, made once at start at the
// places of `skillListTrans`; button j shows the skill that hot bar entry j
// names. They are refreshed every second and when the hub is asked to
// (UIMainScene::UpdateScripts("UISkillList")). The player's object, hot bar
// and skills are the player's own when the scene leaves them unset; a player
// without a skill container gets no buttons.
class UISkillList : public engine::Component {
    ENGINE_TYPE(UISkillList, engine::Component)
public:
    engine::Ref<engine::SceneObject> panel;
    engine::AssetRef<engine::Template> slotTemplate; // carries a UISkillbarSlot
    std::vector<engine::Ref<engine::SceneObject>> skillListTrans;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<Skillbar> skillbar;
    engine::Ref<PlayerSkills> skills;
    std::vector<engine::Ref<UISkillbarSlot>> skillBarSlots;
    // Raised by every call of UpdateDate, once the buttons are refreshed.
    engine::Event<> refreshed;

    void Start() override;
    // Refreshes the buttons; nothing before start, once the player's object is
    // gone, or without a hot bar (no entry names a skill then).
    void UpdateDate();

    static void Reflect(engine::TypeBuilder<UISkillList>& t);

private:
    void Refresh();
};

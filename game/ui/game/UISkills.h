#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

// The skill book: one slot per skill record of the player, rebuilt every
// frame from the records. A learned skill that is not passive can be cast and
// dragged onto the hot bar; a skill that can be learned or upgraded shows its
// button ("Skill_Learn" or "Skill_Upgrade").
class UISkills : public engine::Component {
    ENGINE_TYPE(UISkills, engine::Component)
public:
    engine::AssetRef<engine::Template> slotTemplate; // carries a UISkillSlot
    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Text> skillExperienceText;

    void OnEnable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<UISkills>& t);

private:
    void ShowSkillExperience();
};

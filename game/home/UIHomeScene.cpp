#include "game/home/UIHomeScene.h"

#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"

namespace Home {

ENGINE_REGISTER_NAMED(UIHomeScene, "Home::UIHomeScene")

engine::Ref<UIHomeScene> UIHomeScene::Instance;

void UIHomeScene::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UIHomeScene::ResetRunValues)

void UIHomeScene::Reflect(engine::TypeBuilder<UIHomeScene>& t) {
    t.Field("PlayerHealth", &UIHomeScene::PlayerHealth);
    t.Field("PlayerLevelExp", &UIHomeScene::PlayerLevelExp);
    t.Field("PlayerMana", &UIHomeScene::PlayerMana);
    t.Field("TextLevel", &UIHomeScene::TextLevel);
    t.Field("PartnerCreature", &UIHomeScene::PartnerCreature);
}

void UIHomeScene::Awake() {
    Instance = this;
}

void UIHomeScene::OnDisable() {
    if (Instance.Get() == this) Instance.Reset();
}

void UIHomeScene::UpdateData(const std::string& dataName, float currentValue, float maxValue) {
    if (dataName == Data::Level)
        TextLevel->SetText(engine::FormatFloat(currentValue));
    else if (dataName == Data::Health)
        PlayerHealth->SetFillAmount(currentValue / maxValue);
    else if (dataName == Data::LevelExp)
        PlayerLevelExp->SetFillAmount(currentValue / maxValue);
    else if (dataName == Data::Mana)
        PlayerMana->SetFillAmount(currentValue / maxValue);
}

} // namespace Home

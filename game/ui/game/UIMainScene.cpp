#include "game/ui/game/UIMainScene.h"

#include "game/ui/game/map/TeleportMiniMapClickEvent.h"

#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/controls/Controls.h"

ENGINE_REGISTER(UIMainScene)

engine::Ref<UIMainScene> UIMainScene::Instance;

void UIMainScene::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UIMainScene::ResetRunValues)

void UIMainScene::Reflect(engine::TypeBuilder<UIMainScene>& t) {
    t.Field("TextLevel", &UIMainScene::TextLevel);
    t.Field("PlayerHealth", &UIMainScene::PlayerHealth);
    t.Field("PlayerLevelExp", &UIMainScene::PlayerLevelExp);
    t.Field("PlayerMana", &UIMainScene::PlayerMana);
    t.Field("WaterButton", &UIMainScene::WaterButton);
    t.Field("FoodButton", &UIMainScene::FoodButton);
    t.Field("GlideImage", &UIMainScene::GlideImage);
    t.Field("GlideSprites", &UIMainScene::GlideSprites);
    t.Field("isGliding", &UIMainScene::isGliding);
    t.Field("QuestPoint", &UIMainScene::QuestPoint);
    t.Field("miniMapClick", &UIMainScene::miniMapClick);
    t.Field("CanvasMain", &UIMainScene::CanvasMain);
    t.Field("GoldTween", &UIMainScene::GoldTween);
    t.Field("BagTween", &UIMainScene::BagTween);
    t.Field("DinoTween", &UIMainScene::DinoTween);
    t.Method("ChangeGlideState", &UIMainScene::ChangeGlideState);
    t.Method("UIAnimation", &UIMainScene::UIAnimation);
}

void UIMainScene::Awake() {
    Instance = this;
}

void UIMainScene::OnDisable() {
    if (Instance == this) Instance.Reset();
}

void UIMainScene::UpdateData(const std::string& dataName, float currentValue, float maxValue) {
    if (dataName == Data::Level) {
        TextLevel->SetText(engine::FormatFloat(currentValue));
        return;
    }
    engine::Ref<engine::Image>* bar = dataName == Data::Health     ? &PlayerHealth
                                      : dataName == Data::LevelExp ? &PlayerLevelExp
                                      : dataName == Data::Mana     ? &PlayerMana
                                                                   : nullptr;
    if (bar) (*bar)->SetFillAmount(currentValue / maxValue);
}

void UIMainScene::UpdateScripts(const std::string& valueName) {
    SeamLog::Record("UIMainScene.UpdateScripts", valueName);
}

void UIMainScene::UIAnimation(const std::string& type) {
    engine::Ref<XTweenScale>* pulse = type == Pulse::Dino   ? &DinoTween
                                      : type == Pulse::Coin ? &GoldTween
                                      : type == Pulse::Item ? &BagTween
                                                            : nullptr;
    if (pulse) (*pulse)->SetEnabled(true); // enabling the pulse plays it
}

void UIMainScene::SetQuestPoint(bool state) {
    QuestPoint->SetActive(state);
}

void UIMainScene::ShowPanel(const std::string& PanelName) {
    SeamLog::Record("UIMainScene.ShowPanel", PanelName);
}

void UIMainScene::SetButtonState(engine::SceneObject& button, int action, bool state) {
    if (button.ActiveSelf() == state) return;
    platform::controls::Controls::ActiveDevice().Action(action).SetEnabled(state);
    button.SetActive(state);
}

void UIMainScene::SetFoodState(bool state) {
    SetButtonState(*FoodButton, kEatAction, state);
}

void UIMainScene::SetWaterState(bool state) {
    SetButtonState(*WaterButton, kDrinkAction, state);
}

void UIMainScene::SetIsGliding(bool gliding) {
    isGliding = gliding;
    SetGlideState();
}

void UIMainScene::ChangeGlideState() {
    SetIsGliding(!isGliding);
}

void UIMainScene::SetGlideState() {
    const std::shared_ptr<engine::Sprite>& sprite = GlideSprites.at(isGliding ? 1 : 0);
    GlideImage->SetSprite(sprite);
    GlideImage->SetOverrideSprite(sprite);
}

void UIMainScene::GameOver() {
    SeamLog::Record("UIMainScene.GameOver");
}
void UIMainScene::ContinueGame() {
    SeamLog::Record("UIMainScene.ContinueGame");
}

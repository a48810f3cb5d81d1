#include "game/ui/game/UIMainScene.h"

#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(UIMainScene)

engine::Ref<UIMainScene> UIMainScene::Instance;

void UIMainScene::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UIMainScene::ResetRunValues)

void UIMainScene::Reflect(engine::TypeBuilder<UIMainScene>& t) {
    t.Field("isGliding", &UIMainScene::isGliding);
}

void UIMainScene::Awake() {
    Instance = this;
}

void UIMainScene::UpdateData(const std::string& dataName, float currentValue, float maxValue) {
    SeamLog::Record("UIMainScene.UpdateData", dataName + ", " + engine::FormatFloat(currentValue) + ", " +
                                                  engine::FormatFloat(maxValue));
}
void UIMainScene::UpdateScripts(const std::string& valueName) {
    SeamLog::Record("UIMainScene.UpdateScripts", valueName);
}
void UIMainScene::UIAnimation(const std::string& type) {
    SeamLog::Record("UIMainScene.UIAnimation", type);
}
void UIMainScene::SetQuestPoint(bool state) {
    SeamLog::Record("UIMainScene.SetQuestPoint", state ? "true" : "false");
}
void UIMainScene::ShowPanel(const std::string& PanelName) {
    SeamLog::Record("UIMainScene.ShowPanel", PanelName);
}
void UIMainScene::SetFoodState(bool state) {
    SeamLog::Record("UIMainScene.SetFoodState", state ? "true" : "false");
}
void UIMainScene::SetWaterState(bool state) {
    SeamLog::Record("UIMainScene.SetWaterState", state ? "true" : "false");
}
void UIMainScene::GameOver() {
    SeamLog::Record("UIMainScene.GameOver");
}
void UIMainScene::ContinueGame() {
    SeamLog::Record("UIMainScene.ContinueGame");
}

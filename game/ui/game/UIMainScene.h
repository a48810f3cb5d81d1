#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XTweenScale;

// The game scene's UI hub. This side of it is the HUD the creatures and the
// player's record drive while the game runs: the level text and the health,
// experience and mana bars, the drink and eat buttons (each with its action
// on the input device), the glide toggle, the quest marker, and the pulses of
// the creature, coin and bag icons when a pick-up flight lands.
//
// Still to come with the hub's panels and its death sequence (they only record
// their calls, SeamLog): UpdateScripts, ShowPanel, GameOver, ContinueGame.
class UIMainScene : public engine::Component {
    ENGINE_TYPE(UIMainScene, engine::Component)
public:
    // Names of UpdateData.
    using Data = HudData;
    // Names of UIAnimation: what a pick-up flight carried.
    struct Pulse {
        static constexpr std::string_view Dino = "Dino";
        static constexpr std::string_view Coin = "Coin";
        static constexpr std::string_view Item = "Item";
    };
    // Names of UpdateScripts: the parts of the HUD that can be refreshed.
    struct Scripts {
        static constexpr std::string_view SkillList = "UISkillList";
    };
    // The input device's action buttons that the drink and eat buttons stand for.
    static constexpr int kDrinkAction = 2;
    static constexpr int kEatAction = 3;

    // The game scene's hub, set when it is created and cleared when it is disabled;
    // absent outside the game scene.
    static engine::Ref<UIMainScene> Instance;

    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Image> PlayerHealth;
    engine::Ref<engine::Image> PlayerLevelExp;
    engine::Ref<engine::Image> PlayerMana;
    engine::Ref<engine::SceneObject> WaterButton;
    engine::Ref<engine::SceneObject> FoodButton;
    engine::Ref<engine::Image> GlideImage;
    // [0] not gliding, [1] gliding.
    std::vector<std::shared_ptr<engine::Sprite>> GlideSprites;
    // The HUD's glide switch, flipped by its glide button.
    bool isGliding = false;
    engine::Ref<engine::SceneObject> QuestPoint;
    // The HUD canvas; pick-up flight icons fly under it.
    engine::Ref<engine::SceneObject> CanvasMain;
    engine::Ref<XTweenScale> GoldTween;
    engine::Ref<XTweenScale> BagTween;
    engine::Ref<XTweenScale> DinoTween;

    void Awake() override;
    void OnDisable() override;

    // "Level" writes the level text; "Health", "LevelExp" and "Mana" fill their bars to
    // currentValue / maxValue; other names change nothing.
    void UpdateData(const std::string& dataName, float currentValue, float maxValue);
    void UpdateScripts(const std::string& valueName);
    // "Dino", "Coin", "Item": plays the pulse of the creature, coin or bag icon.
    void UIAnimation(const std::string& type);
    void SetQuestPoint(bool state);
    void ShowPanel(const std::string& PanelName);
    // Show or hide the eat (drink) button, and switch its action on the input device
    // to match, when the state differs from the button's.
    void SetFoodState(bool state);
    void SetWaterState(bool state);
    void GameOver();
    void ContinueGame();

    bool IsGliding() const { return isGliding; }
    // Stores the state and shows its sprite (also when it did not change).
    void SetIsGliding(bool gliding);
    // The glide button: flips the state.
    void ChangeGlideState();

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UIMainScene>& t);

private:
    void SetGlideState();
    static void SetButtonState(engine::SceneObject& button, int action, bool state);
};

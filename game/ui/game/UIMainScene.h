#pragma once

#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudData.h"
#include "game/ui/game/HubPanels.h"
#include "game/ui/game/RewardedAdChoice.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Creature;
class TeleportMiniMapClickEvent;
class UISkillList;
class XTweenScale;
namespace platform::quests {
class QuestGiver;
}

// The game scene's UI hub. Every other part of the game reaches the game
// scene's interface through it.
//
// The HUD the creatures and the player's record drive while the game runs: the
// level text and the health, experience and mana bars, the drink and eat
// buttons (each with its action on the input device), the glide toggle, the
// quest marker, and the pulses of the creature, coin and bag icons when a
// pick-up flight lands.
//
// The panels, opened and closed by name; the coin label; the death sequence
// (the touch controls off, the open panels hidden, the minimap off, the death
// advertisement 2 s later, and 5 s after the death either the revival, when a
// revival item was used, or the pause and the game-over panel); the revival;
// the rewarded advertisement that pays coins from the no-coin panel; and
// leaving the scene.
class UIMainScene : public engine::Component, public LoggedVideoListener {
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
    // Names of ShowPanel and HidePanel.
    struct Panels {
        static constexpr std::string_view NoCoinPanel = "NoCoinPanel";
        static constexpr std::string_view DinosPanel = "DinosPanel";
        static constexpr std::string_view InventoryPanel = "InventoryPanel";
        static constexpr std::string_view RatePanel = "RatePanel";
        static constexpr std::string_view SkillPanel = "SkillPanel";
        static constexpr std::string_view MiniMapPanel = "MiniMapPanel";
        static constexpr std::string_view SettingPanel = "SettingPanel";
    };
    // What the death sequence looks for in the names of the hub's children.
    static constexpr std::string_view kPanelWord = "Panel";
    static constexpr std::string_view kQuestHudPanel = "Quest_HUD_Panel";
    static constexpr std::string_view kQuestContentPanel = "Content Panel";
    static constexpr std::string_view kQuestBack = "Back";
    // Seconds after the death: the advertisement, then the revival or the game-over panel.
    static constexpr float kDeathAdsDelay = 2.0f;
    static constexpr float kGameOverDelay = 5.0f;
    static constexpr std::string_view kRevivalEffect = "Effect/RevivalEffect";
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
    // The world map of "MiniMapPanel"; the teleport skill hands it its waiting teleport.
    engine::Ref<TeleportMiniMapClickEvent> miniMapClick;
    // The HUD canvas; pick-up flight icons fly under it.
    engine::Ref<engine::SceneObject> CanvasMain;
    engine::Ref<XTweenScale> GoldTween;
    engine::Ref<XTweenScale> BagTween;
    engine::Ref<XTweenScale> DinoTween;

    // The player's creature, revived by ContinueGame.
    engine::Ref<Creature> PlayerCreature;
    engine::Ref<engine::SceneObject> NoCoinPanel;
    engine::Ref<engine::SceneObject> GameOverPanel;
    engine::Ref<engine::SceneObject> CommmonPanel;
    engine::Ref<engine::SceneObject> SettingPanel;
    engine::Ref<engine::SceneObject> RadarPanel;
    // The quest tracker, with the children "Content Panel" and "Back".
    engine::Ref<engine::SceneObject> QuestHudPanel;
    engine::Ref<engine::SceneObject> InventoryPanel;
    engine::Ref<engine::SceneObject> SkillPanel;
    engine::Ref<engine::SceneObject> MiniMapPanel;
    // The HUD's skill buttons, refreshed by UpdateScripts("UISkillList"); may be unset.
    engine::Ref<UISkillList> UISkillSet;
    engine::Ref<engine::SceneObject> DinosPanel;
    engine::Ref<engine::SceneObject> RatePanel;
    // The player-creature preview beside the inventory and skill panels.
    engine::Ref<engine::SceneObject> PlayerRaw;
    engine::Ref<platform::quests::QuestGiver> GiverSet;
    engine::Ref<engine::Text> GoldText;
    // The quest tracker's "Back" was visible when the death sequence hid it.
    bool HaveQuest = false;
    // A "rewardedVideo" show started from this hub is running.
    bool RewardedAdsShow = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // "Level" writes the level text; "Health", "LevelExp" and "Mana" fill their bars to
    // currentValue / maxValue; other names change nothing.
    void UpdateData(const std::string& dataName, float currentValue, float maxValue);
    void UpdateScripts(const std::string& valueName);
    // "Dino", "Coin", "Item": plays the pulse of the creature, coin or bag icon.
    void UIAnimation(const std::string& type);
    void SetQuestPoint(bool state);
    // Play "PanelShow" ("PanelHide"), then show (hide) the named panel; "InventoryPanel"
    // and "SkillPanel" also show the creature preview and switch the fog off (and the
    // reverse on hide). Other names only play the cue.
    void ShowPanel(const std::string& PanelName);
    void HidePanel(const std::string& PanelName);
    // Show or hide the eat (drink) button, and switch its action on the input device
    // to match, when the state differs from the button's.
    void SetFoodState(bool state);
    void SetWaterState(bool state);
    // The death sequence; called once per death by the creature core.
    void GameOver();
    // The revival: the game-over panel hidden, the creature revived, the pause
    // released, the radar and quest tracker back, the controls on.
    void ContinueGame();
    // Five seconds after a death without a revival item: the pause and the game-over panel.
    void GameOverCall();
    // The paced death advertisement.
    void ShowAds();
    // Time scale 1, touch controls on, the common panel shown.
    void InitData();
    void StartGiver();
    // The no-coin panel's button: a rewarded advertisement for coins.
    void WatchAds();
    // The close of the mobile rewarded ad started by WatchAds: coins only when earned.
    void RewardAdsCall();
    // Saves and leaves the scene.
    void Exit();

    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    bool IsGliding() const { return isGliding; }
    // Stores the state and shows its sprite (also when it did not change).
    void SetIsGliding(bool gliding);
    // The glide button: flips the state.
    void ChangeGlideState();

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UIMainScene>& t);

private:
    // The row of a name, or null for a name outside the panel table.
    static const HubPanelRow<UIMainScene>* RowOf(std::string_view name);
    void PayForVideo();
    void SetGlideState();
    void RefreshGold();
    void SetPanel(const std::string& PanelName, bool show);
    static void SetButtonState(engine::SceneObject& button, int action, bool state);

    engine::ListenerId coinListener_ = 0;
};

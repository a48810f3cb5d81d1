#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/game/HubPanels.h"
#include "game/ui/game/RewardedAdChoice.h"

#include <string>
#include <string_view>

class XTweenScale;
class MobileAdsManager;

// The preparation hub between runs of play: the coin balance, the player's
// name and level, the creature model, and twelve panels opened and closed by
// name. Closing the inventory, skill or skin panel may show the paced
// advertisement first; those and the rating panel show the lower banner while
// open; the no-coin panel pays coins for a rewarded advertisement (only when
// the reward was earned). From here the player enters the world or the home.
class UIPreparScene : public engine::Component, public LoggedVideoListener {
    ENGINE_TYPE(UIPreparScene, engine::Component)
public:
    // Names of ShowPanel and HidePanel.
    struct Panels {
        static constexpr std::string_view NoCoinPanel = "NoCoinPanel";
        static constexpr std::string_view MorePanel = "MorePanel";
        static constexpr std::string_view DinosPanel = "DinosPanel";
        static constexpr std::string_view InventoryPanel = "InventoryPanel";
        static constexpr std::string_view RatePanel = "RatePanel";
        static constexpr std::string_view PlayerPanel = "PlayerPanel";
        static constexpr std::string_view SkillPanel = "SkillPanel";
        static constexpr std::string_view QuestPanel = "QuestPanel";
        static constexpr std::string_view SkinPanel = "SkinPanel";
        static constexpr std::string_view ShopPanel = "ShopPanel";
        static constexpr std::string_view SettingPanel = "SettingPanel";
        static constexpr std::string_view MailPanel = "MailPanel";
    };
    // The triggers of the main buttons' animator.
    static constexpr const char* kHide = "Hide";
    static constexpr const char* kShow = "Show";

    // The hub of the running scene; reads as missing once its scene is gone.
    static engine::Ref<UIPreparScene> Instance;

    bool HaveFog = false;
    engine::Ref<engine::SceneObject> CommmonPanel;
    engine::Ref<engine::SceneObject> NoCoinPanel;
    engine::Ref<engine::SceneObject> SettingPanel;
    engine::Ref<engine::SceneObject> PlayerPanel;
    engine::Ref<engine::SceneObject> MailPanel;
    engine::Ref<engine::SceneObject> InventoryPanel;
    engine::Ref<engine::SceneObject> SkillPanel;
    engine::Ref<engine::SceneObject> SkinPanel;
    engine::Ref<engine::SceneObject> ShopPanel;
    engine::Ref<engine::SceneObject> RatePanel;
    engine::Ref<engine::SceneObject> QuestPanel;
    engine::Ref<engine::SceneObject> DinosPanel;
    engine::Ref<engine::SceneObject> MorePanel;
    engine::Ref<engine::SceneObject> PlayerRaw;
    engine::Ref<engine::Text> GoldText;
    engine::Ref<XTweenScale> GoldTween;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::InputField> NameInput;
    std::string HidePanelName;
    bool VideoAdsShow = false;
    bool VideoRewardAdsShow = false;
    // The application's store page is StorePage followed by ApplicationId (settings).
    std::string StorePage;
    std::string ApplicationId;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ShowPanel(const std::string& PanelName);
    void HidePanel(const std::string& PanelName);
    void WatchAds();
    void StartGame();
    void EnterHome();
    void Rate();
    void GoldAnimation();
    void OnNameInput(const std::string& value);
    void OnCompleteInput(const std::string& value);
    void SetCoin();
    void InitData();
    // Closes the panel named in HidePanelName.
    void DelayHide();
    // The close of the interstitial shown while closing a panel.
    void AdsCall();
    // The close of the mobile rewarded ad shown for coins: pays only when the reward was earned.
    void RewardAdsCall();

    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    using PanelRow = HubPanelRow<UIPreparScene>;
    // The row of a name, or null for a name the table does not hold.
    static const PanelRow* RowOf(std::string_view name);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UIPreparScene>& t);

private:
    void SetMainButtons(const char* trigger);
    void ShowInterstitial(MobileAdsManager& ads);
    void PayForVideo();

    engine::ListenerId coinListener_ = 0;
};

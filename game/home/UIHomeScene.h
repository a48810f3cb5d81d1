#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/CameraValue.h"
#include "game/home/ChildData.h"
#include "game/home/GroupData.h"
#include "game/ui/HudData.h"
#include "platform/ads/VideoAdsListeners.h"

#include <string>
#include <string_view>
#include <vector>

class Creature;
class EggControl;
class XTweenScale;
namespace engine {
class Renderer;
}
namespace platform::building {
class Builder;
class Piece;
class Socket;
} // namespace platform::building
namespace platform::camera_rig {
class FreeLookRig;
}

namespace Home {

class ItemSlot;

// The home scene's hub: the coin balance and the player's HUD, the home's
// panels, the switch between the normal view and build mode (panels, buttons,
// camera rig and the player's model), the builder's placing, rotating,
// destroying and editing of pieces, the per-piece stock ("Home_Pieces_" + id,
// default 10, never below 0) and the per-category limit, the purchase of
// pieces, and coins for rewarded advertisements.
class UIHomeScene : public engine::Component, public platform::ads::IVideoAdsShowListener {
    ENGINE_TYPE(UIHomeScene, engine::Component)
public:
    // Names of UpdateData.
    using Data = HudData;
    // Names of ShowPanel and HidePanel.
    struct Panels {
        static constexpr std::string_view InventoryPanel = "InventoryPanel";
        static constexpr std::string_view SettingPanel = "SettingPanel";
        static constexpr std::string_view NoCoinPanel = "NoCoinPanel";
        static constexpr std::string_view SkinPanel = "SkinPanel";
        static constexpr std::string_view BuyPiecePanel = "BuyPiecePanel";
    };
    // Names of UIAnimation.
    static constexpr std::string_view kCoinAnimation = "Coin";
    static constexpr std::string_view kItemAnimation = "Item";

    static constexpr const char* kStockKey = "Home_Pieces_"; // + piece id
    static constexpr int kDefaultStock = 10;
    // A purchase of pieces costs this much and sets the stock to kDefaultStock.
    static constexpr int kPiecesPrice = 100;
    // The limit of a category no group names.
    static constexpr int kDefaultLimit = 20;
    static constexpr const char* kMaxNumberHeader = "Max Number";
    static constexpr const char* kMaxNumberDescription = "\n Please destroy one before place the new piece";
    // The child of BuyPiecePanel that shows the piece on sale.
    static constexpr const char* kBuyIconPath = "Contanier/content/Icon";

    // The home scene's hub, set when it is created and cleared when it is
    // disabled; absent outside the home scene.
    static engine::Ref<UIHomeScene> Instance;

    bool HaveFog = false;
    // Panels and groups.
    engine::Ref<engine::SceneObject> Panel_Common;   // the normal view's buttons
    engine::Ref<engine::SceneObject> Panel_Category; // build mode's category bar
    engine::Ref<engine::SceneObject> Panel_Item;     // the piece list (an ItemPanel)
    engine::Ref<engine::SceneObject> BuildContent;   // the placement buttons
    engine::Ref<engine::SceneObject> DestroyContent; // the destruction buttons
    engine::Ref<engine::SceneObject> NoCoinPanel;
    engine::Ref<engine::SceneObject> SettingPanel;
    engine::Ref<engine::SceneObject> InventoryPanel;
    engine::Ref<engine::SceneObject> BuyPiecePanel;
    engine::Ref<engine::SceneObject> SkinPanel;
    std::vector<engine::Ref<engine::SceneObject>> Button_Controls; // shown only in the normal view
    engine::Ref<engine::SceneObject> PlayerRaw;                    // the panel view of the creature model
    engine::Ref<engine::SceneObject> WaterButton;
    engine::Ref<engine::SceneObject> FoodButton;
    // The partner the spawner placed in the home, when found.
    engine::Ref<Creature> PartnerCreature;
    // The nest, which runs the egg sequence of a purchase.
    engine::Ref<EggControl> DinoEggControl;
    // HUD.
    engine::Ref<engine::Image> PlayerHealth;
    engine::Ref<engine::Image> PlayerLevelExp;
    engine::Ref<engine::Image> PlayerMana;
    engine::Ref<engine::Text> TextLevel;
    engine::Ref<engine::Text> GoldText;
    engine::Ref<XTweenScale> GoldTween;
    engine::Ref<XTweenScale> BagTween;
    // The two camera set-ups, the player's model, the building categories, the rig (found on start).
    engine::AssetRef<CameraValue> FreeCamValue;
    std::vector<engine::Ref<engine::Renderer>> Rend;
    std::vector<engine::AssetRef<GroupData>> Groups;
    engine::Ref<platform::camera_rig::FreeLookRig> cineCamera;
    // The build or purchase in progress.
    engine::Ref<ItemSlot> currentSlot;
    engine::Ref<platform::building::Piece> currentItem;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // "Level" writes currentValue into the level text (a whole number without
    // decimals); "Health", "LevelExp" and "Mana" fill their bars to
    // currentValue / maxValue; any other name changes nothing.
    void UpdateData(const std::string& dataName, float currentValue, float maxValue);

    // ---- panels
    void ShowPanel(const std::string& PanelName);
    void HidePanel(const std::string& PanelName);

    // ---- build mode
    void EnterBuildState();
    void ExitBuildState();
    // Every object of Button_Controls shown or hidden.
    void SetButtonState(bool state);
    // 1: the build set-up, the player's model hidden; 0: the common set-up, the
    // model shown; any other value nothing.
    void SetCameraState(int state);
    // Shows the piece list with the group's pieces.
    void OpenItem(const engine::AssetRef<GroupData>& data);

    // ---- placing pieces
    void StartBuild(platform::building::Piece* item, ItemSlot* slot);
    void PlacePiece();
    // The pieces of the item's category present (the preview included) exceed its limit.
    bool IsOverLimit(const platform::building::Piece* item) const;
    // The first group with that id's max_number, else kDefaultLimit.
    int LimitOf(std::string_view category) const;
    void RotatePiece();
    void StartDestroy();
    void DestroyPiece();
    void EditPiece();
    void CancelAction();

    // ---- buying pieces
    void ShowBuyPieces(ItemSlot* slot);
    void BuyPieces();

    // ---- advertisements
    void WatchAds();
    void ShowAds();
    // The close of the mobile rewarded ad: pays only when the reward was earned.
    void RewardAdsCall();
    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string& placementId) override;
    void OnVideoAdsShowClick(const std::string& placementId) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    // ---- small things
    // "Coin" pulses the coin label, "Item" the bag; other names nothing.
    void UIAnimation(const std::string& type);
    // The button shown or hidden, only when its visibility differs.
    void SetWaterState(bool state);
    void SetFoodState(bool state);
    void SetCoin();
    void InitData();
    // The egg hand-off of a purchase: build mode is left, the touch controls go
    // off (the egg sequence gives them back at its end) and the nest starts it.
    void SetEggState(const engine::AssetRef<ChildData>& dinoData);

    // ---- the stock of a piece kind
    static int PieceStock(int id);
    static void SetPieceStock(int id, int stock);

    // One row of the panel table.
    enum class Fog { Untouched, Always, WhenHaveFog };
    struct PanelRow {
        std::string_view name;
        engine::Ref<engine::SceneObject> UIHomeScene::*panel;
        bool shows;     // ShowPanel opens it (else ShowPanel only plays the cue)
        bool playerRaw; // the creature view shown and hidden with it
        Fog fog;        // fog off while open
    };
    // The row of a name, or null for a name the table does not hold.
    static const PanelRow* RowOf(std::string_view name);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UIHomeScene>& t);

private:
    void OnPieceInstantiated(platform::building::Piece& part, platform::building::Socket* socket);
    void PayForVideo();
    static platform::building::Builder& TheBuilder();
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);

    engine::ListenerId coinListener_ = 0;
    bool coinListening_ = false;
};

} // namespace Home

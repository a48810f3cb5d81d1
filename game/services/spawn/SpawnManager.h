#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <string>
#include <string_view>

// The scene's spawner and feedback service. The feedback side shows what
// happens in the world: a banner that slides in with a header and a
// description, a floating damage number over a hit creature, the item a kill
// drops, one-shot effects, and the icon that flies from a pick-up to its HUD
// button. Banners, numbers, icons and coins come from the pool "EffectPool".
//
// A point behind the camera gets no damage number and no flight (projected,
// it would land mirrored on the screen).
//
// Still to come with the wild-creature spawner (they only record their calls,
// SeamLog): DespawnCall and QuestSpawner.
class SpawnManager : public engine::Component {
    ENGINE_TYPE(SpawnManager, engine::Component)
public:
    // The pool the feedback objects come from, and its keys.
    static constexpr const char* kEffectPool = "EffectPool";
    struct PoolKeys {
        static constexpr const char* Banner = "PickUp";
        static constexpr const char* DamageNumber = "BloodDecreased";
        static constexpr const char* Flight = "Pickeffect";
        static constexpr const char* CreatureFlight = "Pickeffect2";
        static constexpr const char* Coin = "Coin";
    };
    // Banner kinds (the first argument of SpawnUI).
    struct Kinds {
        static constexpr std::string_view Kill = "Kill";
        static constexpr std::string_view Close = "Close";
        static constexpr std::string_view LevelUp = "LevelUp";
        static constexpr std::string_view Gold = "Gold";
        static constexpr std::string_view PickUp = "PickUp";
        static constexpr std::string_view QuestComplete = "QuestComplete";
        static constexpr std::string_view Purchase = "Purchase";
        static constexpr std::string_view NoAds = "NoAds";
        static constexpr std::string_view Weapon = "Weapon";
        static constexpr std::string_view NoMana = "NoMana";
        static constexpr std::string_view HealthBig = "HealthBig";
        static constexpr std::string_view Headshot = "Headshot";
    };
    // The drops other than coins, by resource path.
    struct Drops {
        static constexpr const char* Blood = "ItemDrop/InventoryBlood";
        static constexpr const char* Mana = "ItemDrop/InventoryMana";
        static constexpr const char* Revival = "ItemDrop/InventoryRevival";
        static constexpr const char* LevelExperience = "ItemDrop/InventoryLevelExperience";
        static constexpr const char* SkillExperience = "ItemDrop/InventorySkillExperience";
    };
    // Creatures of more health than this drop from the upper part of the drop table.
    static constexpr float kStrongHealth = 100.0f;
    // A drop is cast down to the ground from this high above its point, this far,
    // against these layers, and placed this high above what it meets.
    static constexpr float kDropRayHeight = 10.0f;
    static constexpr float kDropRayLength = 50.0f;
    static constexpr const char* kWalkLayer = "WalkLayer";
    static constexpr const char* kWaterLayer = "Water";
    static constexpr float kDropLift = 2.0f;
    static constexpr const char* kCloseHeader = "Close Dino";
    static constexpr const char* kHeadshotCue = "Interface/PickUpHeadshot";
    // Kills at most this many seconds apart make a streak.
    static constexpr float kStreakWindow = 10.0f;
    // The parts of a banner, and the label of a damage number.
    static constexpr const char* kIcon = "Icon";
    static constexpr const char* kHeader = "Header";
    static constexpr const char* kDescription = "Description";
    static constexpr const char* kNumberText = "Text";
    // Seconds a damage number stays, and a flight lasts.
    static constexpr float kNumberTime = 1.0f;
    static constexpr float kFlightTime = 1.0f;

    // The scene's spawner, set when it is created.
    static engine::Ref<SpawnManager> Instance;

    // Container of banners; banners appear only while its object is active.
    engine::Ref<engine::SceneObject> PickUps;
    // Container of damage numbers.
    engine::Ref<engine::SceneObject> PickBlood;
    // The current banner colours: header text and outline, description text and outline.
    engine::Color _c = engine::Color::White();
    engine::Color _cStroke{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color _cDesc = engine::Color::White();
    engine::Color _cDescStroke{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color colorOrange{253.0f / 255.0f, 82.0f / 255.0f, 21.0f / 255.0f};
    engine::Color colorGreen{0.0f, 197.0f / 255.0f, 85.0f / 255.0f};
    engine::Color colorBlue{50.0f / 255.0f, 100.0f / 255.0f, 170.0f / 255.0f};
    engine::Color colorYellow{1.0f, 210.0f / 255.0f, 84.0f / 255.0f};
    engine::Color colorRed{188.0f / 255.0f, 28.0f / 255.0f, 28.0f / 255.0f};
    engine::Color colorPink{1.0f, 85.0f / 255.0f, 213.0f / 255.0f};
    engine::Color colorPurple{177.0f / 255.0f, 35.0f / 255.0f, 172.0f / 255.0f};
    // Game-clock time of the last "Kill" banner, and the streak.
    float killTime = 0.0f;
    int killNumber = 0;
    // The camera damage numbers are projected with (the main camera when unset).
    engine::Ref<engine::Camera> cameraReference;
    // The feedback canvas: flights start at a screen point converted into its units.
    engine::Ref<engine::Canvas> UICanvas;
    // Flight targets: the bag, coin and creature buttons of the HUD.
    engine::Ref<engine::SceneObject> BagPos;
    engine::Ref<engine::SceneObject> CoinPos;
    engine::Ref<engine::SceneObject> DinoPos;
    // Start of the flight being set up, in canvas units from the canvas centre.
    engine::Vector3 PickVec;

    void Awake() override;

    // Shows a banner of a kind; an empty sound or icon is none.
    void SpawnUI(const std::string& pickUpName, const std::string& pickUpHeader,
                 const std::string& pickUpDescription, const std::string& pickUpSound,
                 const std::string& icon);
    // Drops one item in front of the player for a kill of a creature of this maximum health.
    void SpawnInventoryItems(float health);
    // Flies an icon from a world point to the HUD button of "Dino", "Coin" or "Item".
    void SpawnPickEffect(const std::string& pickName, const engine::Vector3& pickPos);
    // Shows "-" and the whole part of `value` over the point for a second.
    void SpawnBloodDecreased(const engine::Vector3& followPos, float offset, float value);
    // A new copy (not pooled) of the template at a resource path, at `pos`, unrotated.
    void SpawnEffect(const engine::Vector3& pos, const std::string& path);
    // Returns a spawned creature to the spawner (waits for the spawner).
    void DespawnCall(engine::SceneObject* obj);
    // Brings a species' population up to `number` for a quest (waits for the spawner).
    void QuestSpawner(const std::string& Name, int number);

    // The drop of a draw of the drop table (0..9): the pool key "Coin" or a resource path.
    static const char* DropOf(int r);
    // The text of a damage number: "-" and the value truncated toward zero.
    static std::string DamageText(float value);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<SpawnManager>& t);

private:
    // Sets the current colours (and for "Kill" and "Close" the header) by kind; answers the cue to play.
    std::string SetBannerColors(std::string_view kind, std::string& header, const std::string& sound);
    void ShowBannerText(engine::SceneObject& banner, const char* part, const std::string& text,
                        const engine::Color& color, const engine::Color& outline) const;
};

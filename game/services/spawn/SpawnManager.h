#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/home/ChildData.h"
#include "game/home/FamilyData.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

class Creature;
class Manager;
namespace platform::pool {
class Pool;
}

// The medium a wild species lives in.
enum class MoveType { Walk = 0, Swim = 1, Both = 2 };

namespace engine {
template <>
struct EnumNames<MoveType> {
    static constexpr std::pair<const char*, MoveType> values[] = {
        {"Walk", MoveType::Walk}, {"Swim", MoveType::Swim}, {"Both", MoveType::Both}};
};
} // namespace engine

// One wild species of the spawner's table. Its name is the key of its pool in
// "EffectPool", its template under "Dinos/", and the part of an object's or a
// quest's name that picks the species.
struct DinosState {
    ENGINE_STRUCT(DinosState)
    std::string DinoName;
    // Head count the top-up restores.
    int MinNumber = 1;
    int MaxNumber = 5; // carried; no rule reads it
    // Creatures of the species in play now (never below 0).
    int CurrentNumber = 0;
    // Uniform scale of each spawned creature when above 0; else the template's.
    float SpawnSize = -1.0f;
    MoveType DinoMoveType = MoveType::Walk;
    // Around the player (set) or around the spawn points (clear).
    bool IsRandomPoint = true;
    bool rndSkin = true;
    bool rndSize = false; // carried; no rule reads it
    bool rndSetting = false;
    // The species' pool exists: only then does the top-up refill it.
    bool IsPoolCreated = false;
    bool IsAutoHide = false;
    std::vector<engine::Ref<engine::SceneObject>> SpawnerPoints{};
    static void Reflect(engine::TypeBuilder<DinosState>& t);
};

// The scene's spawner and feedback service. The feedback side shows what
// happens in the world: a banner that slides in with a header and a
// description, a floating damage number over a hit creature, the item a kill
// drops, one-shot effects, and the icon that flies from a pick-up to its HUD
// button. Banners, numbers, icons and coins come from the pool "EffectPool".
//
// A point behind the camera gets no damage number and no flight (projected,
// it would land mirrored on the screen).
//
// The population side keeps every wild species that has come into play (its
// trigger volume was entered, or a quest asked for it) at its minimum around
// the player: a top-up every SpawnTime seconds in the game scene starts one
// timed spawn sequence per missing creature, staggered 0.5 s apart, each
// placing its creature by downward rays onto the ground or into the water.
// Creatures come from and go back to the species' pool. At start the spawner
// also places the family (the partner and the bought, hatched children).
class SpawnManager : public engine::Component {
    ENGINE_TYPE(SpawnManager, engine::Component)
public:
    using MoveType = ::MoveType;
    using DinosState = ::DinosState;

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

    // ---- population
    // Resources of the wild species and of the family.
    static constexpr const char* kDinosFolder = "Dinos/";
    static constexpr const char* kPartnerTemplate = "Family/Partner";
    static constexpr const char* kChildTemplate = "Family/Child";
    // A creature's map marker, a family member's name label, the partner's finding trigger.
    static constexpr const char* kMapMarker = "HUD Element Pivot";
    static constexpr const char* kNameLabel = "Canvas/NameText";
    static constexpr const char* kFindTrigger = "Collider";
    static constexpr const char* kPlayerLayer = "Player";
    // Placement rays: from this high above the base, this long.
    static constexpr float kSpawnRayHeight = 200.0f;
    static constexpr float kSpawnRayLength = 400.0f;
    static constexpr int kSpawnTries = 5;
    // A walker stands this high above the ground hit; a swimmer this deep under the surface.
    static constexpr float kGroundLift = 0.1f;
    static constexpr float kSwimDepth = 2.0f;
    // Seconds between queued spawn sequences.
    static constexpr float kSpawnStagger = 0.5f;
    // Family placement: rays from this high above the centre, this long, the member this high above the hit.
    static constexpr float kFamilyRayHeight = 400.0f;
    static constexpr float kFamilyRayLength = 600.0f;
    static constexpr float kFamilyLift = 2.0f;
    // Family placement ranges: the found partner, the partner still to be found, a child.
    static constexpr float kFoundPartnerRange = 50.0f;
    static constexpr float kLostPartnerRange = 500.0f;
    static constexpr float kChildRange = 20.0f;

    bool IsInit = false;
    float StartSpawnTime = 1.0f;
    float SpawnTime = 15.0f;
    float MinPos = 100.0f;
    float MaxPos = 1945.0f;
    float RandomSize = 300.0f;
    float SpawnSize = 200.0f;
    // The species table: the order of the top-up and of name matching.
    std::vector<DinosState> Dinos;
    engine::Ref<engine::SceneObject> PlayerTrans;
    engine::AssetRef<Home::FamilyData> PartnerDinos;
    std::vector<engine::AssetRef<Home::ChildData>> YoungDinos;
    // Spawn sequences started and not yet resumed; staggers them.
    int SpawnerNumber = 0;
    engine::Ref<platform::pool::Pool> EffectPool;
    // The game scene's Manager, whose creature list gets the spawned creatures.
    engine::Ref<Manager> CreatureManager;
    engine::Ref<Creature> playerCreature;
    engine::Ref<Manager> mainManager;
    // The placement point under construction.
    engine::Vector3 SetVec;

    void Awake() override;
    void Start() override;

    // One top-up pass over all species.
    void RespawnRange();
    // The medium rule: may the species spawn for the player's current medium?
    bool CanSpawnDino(const DinosState& dino) const;
    // Starts MinNumber - CurrentNumber ordinary sequences for the species, whatever the medium.
    void RespawnEnter(int index);
    // One staggered placement and spawn of the species. The record must be the
    // spawner's own (it outlives the sequence, which stops with the spawner).
    engine::Coroutine SpawnerDinos(DinosState& dino, bool isQuest, int questNumber);
    // The spawn step of a sequence, at once: the species' pool when it has none,
    // up to five placement tries, the creature from the pool, counted and reset.
    // Null when every try failed.
    engine::SceneObject* SpawnDino(DinosState& dino);
    // Resets a creature freshly taken from its species' pool.
    void SetDinoState(engine::SceneObject& obj, const DinosState& dino);
    // Counts down the first species contained in the name (not below 0).
    void ResetDinosNumber(const std::string& dinoName);
    // Registers the species' pool in "EffectPool" (no preload, no limit) and marks it created.
    void CreatePool(DinosState& dino);

    // ---- family
    // A family placement point within `range` of the centre (x and z within MinPos..MaxPos).
    engine::Vector3 GetSpawnPos(const engine::Vector3& center, float range);
    void SpawnFamily();
    // One child near the player, or at a point; neither initialised nor listed as the player's child.
    engine::SceneObject* SpawnChild(const engine::AssetRef<Home::ChildData>& data);
    engine::SceneObject* SpawnChild(const engine::AssetRef<Home::ChildData>& data, const engine::Vector3& position);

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
    // Takes a spawned creature back: counts its species down and returns it to its pool.
    // A missing object does nothing.
    void DespawnCall(engine::SceneObject* obj);
    // Brings the first species contained in `Name` up to `number` (quest sequences,
    // which ignore the minimum and the medium). No match, or a number not above
    // the live count, starts nothing.
    void QuestSpawner(const std::string& Name, int number);

    // The drop of a draw of the drop table (0..9): the pool key "Coin" or a resource path.
    static const char* DropOf(int r);
    // The text of a damage number: "-" and the value truncated toward zero.
    static std::string DamageText(float value);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<SpawnManager>& t);

private:
    // The first species whose name is contained in `name`, or null.
    DinosState* MatchSpecies(std::string_view name);
    void StartSequences(DinosState& dino, int count, bool isQuest, int questNumber);
    // The point a sequence spawns at, by up to five tries; false when every try failed.
    bool FindSpawnPoint(const DinosState& dino);
    // A family member from its template at a point: its creature (never null).
    Creature& SpawnFamilyMember(const char* path, const engine::Vector3& position);
    void ApplyFamilyLook(engine::SceneObject& member, const engine::AssetRef<Home::FamilyData>& data,
                         const std::string* name);
    bool InGameScene() const;
    bool InHomeScene() const;
    // Species already reported for having no spawn point.
    std::set<std::string> reportedNoPoints_;

    // Sets the current colours (and for "Kill" and "Close" the header) by kind; answers the cue to play.
    std::string SetBannerColors(std::string_view kind, std::string& header, const std::string& sound);
    void ShowBannerText(engine::SceneObject& banner, const char* part, const std::string& text,
                        const engine::Color& color, const engine::Color& outline) const;
};

/*
 * Fills the world with creatures and shows the short-lived feedback around them: banners, damage
 * numbers, drops and pick-up flights. Wild species live in the Dinos table: a request starts
 * delayed sequences, each sequence checks the count again, finds a point, takes a creature from
 * the pool and resets it, and DespawnCall gives it back and lowers the count. Start must come
 * before any wild spawn, since it finds the pool, the player's creature and the scene manager;
 * banners and damage numbers look the pool up themselves. Family members are instantiated instead
 * of pooled.
 */
#include "game/services/spawn/SpawnManager.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/home/Child.h"
#include "game/home/PlayerSkin.h"
#include "game/home/UIHomeScene.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/feedback/EffectMove.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/tween/XTweenPosition.h"
#include "game/ui/tween/XTweenRotation.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_REGISTER(SpawnManager)

engine::Ref<SpawnManager> SpawnManager::Instance;

// Instance is static and outlives the scene's objects, so a new run needs it cleared explicitly.
void SpawnManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&SpawnManager::ResetRunValues)

void DinosState::Reflect(engine::TypeBuilder<DinosState>& t) {
    t.Field("DinoName", &DinosState::DinoName);
    t.Field("MinNumber", &DinosState::MinNumber);
    t.Field("MaxNumber", &DinosState::MaxNumber);
    t.Field("CurrentNumber", &DinosState::CurrentNumber);
    t.Field("SpawnSize", &DinosState::SpawnSize);
    t.Field("DinoMoveType", &DinosState::DinoMoveType);
    t.Field("IsRandomPoint", &DinosState::IsRandomPoint);
    t.Field("rndSkin", &DinosState::rndSkin);
    t.Field("rndSize", &DinosState::rndSize);
    t.Field("rndSetting", &DinosState::rndSetting);
    t.Field("IsPoolCreated", &DinosState::IsPoolCreated);
    t.Field("IsAutoHide", &DinosState::IsAutoHide);
    t.Field("SpawnerPoints", &DinosState::SpawnerPoints);
}

void SpawnManager::Reflect(engine::TypeBuilder<SpawnManager>& t) {
    t.Field("IsInit", &SpawnManager::IsInit);
    t.Field("StartSpawnTime", &SpawnManager::StartSpawnTime);
    t.Field("SpawnTime", &SpawnManager::SpawnTime);
    t.Field("MinPos", &SpawnManager::MinPos);
    t.Field("MaxPos", &SpawnManager::MaxPos);
    t.Field("RandomSize", &SpawnManager::RandomSize);
    t.Field("SpawnSize", &SpawnManager::SpawnSize);
    t.Field("Dinos", &SpawnManager::Dinos);
    t.Field("PlayerTrans", &SpawnManager::PlayerTrans);
    t.Field("PartnerDinos", &SpawnManager::PartnerDinos);
    t.Field("YoungDinos", &SpawnManager::YoungDinos);
    t.Field("PickUps", &SpawnManager::PickUps);
    t.Field("PickBlood", &SpawnManager::PickBlood);
    t.Field("_c", &SpawnManager::_c);
    t.Field("_cStroke", &SpawnManager::_cStroke);
    t.Field("_cDesc", &SpawnManager::_cDesc);
    t.Field("_cDescStroke", &SpawnManager::_cDescStroke);
    t.Field("colorOrange", &SpawnManager::colorOrange);
    t.Field("colorGreen", &SpawnManager::colorGreen);
    t.Field("colorBlue", &SpawnManager::colorBlue);
    t.Field("colorYellow", &SpawnManager::colorYellow);
    t.Field("colorRed", &SpawnManager::colorRed);
    t.Field("colorPink", &SpawnManager::colorPink);
    t.Field("colorPurple", &SpawnManager::colorPurple);
    t.Field("killTime", &SpawnManager::killTime);
    t.Field("killNumber", &SpawnManager::killNumber);
    t.Field("cameraReference", &SpawnManager::cameraReference);
    t.Field("UICanvas", &SpawnManager::UICanvas);
    t.Field("BagPos", &SpawnManager::BagPos);
    t.Field("CoinPos", &SpawnManager::CoinPos);
    t.Field("DinoPos", &SpawnManager::DinoPos);
    t.Field("PickVec", &SpawnManager::PickVec);
    t.Field("SpawnerNumber", &SpawnManager::SpawnerNumber);
    t.Field("EffectPool", &SpawnManager::EffectPool);
    t.Field("CreatureManager", &SpawnManager::CreatureManager);
    t.Field("playerCreature", &SpawnManager::playerCreature);
    t.Field("mainManager", &SpawnManager::mainManager);
    t.Field("SetVec", &SpawnManager::SetVec);
    // Start schedules RespawnRange through InvokeRepeating by this text, so the name here and the
    // one there must change together.
    t.Method("RespawnRange", &SpawnManager::RespawnRange);
}

// The spawner that wakes last holds Instance; DinoSpawnManager falls back to it when its own
// Manager is unset.
void SpawnManager::Awake() {
    Instance = this;
}

namespace {
// Looks the pool up by name at every call, so feedback does not depend on Start having filled
// EffectPool. Both use the same pool name.
platform::pool::Pool& FeedbackPool() {
    return platform::pool::PoolManager::Get(SpawnManager::kEffectPool);
}
} // namespace

// ---- banners

std::string SpawnManager::SetBannerColors(std::string_view kind, std::string& header,
                                          const std::string& sound) {
    // The colours go into members that SpawnUI reads afterwards, so a kind that sets no
    // description colour keeps the one of the banner before. The return value is the sound to
    // play, and the header is changed in place for kills and for Close.
    const engine::Color white = engine::Color::White(), black = engine::Color::Black();
    const engine::Color grey = engine::Color::Grey(), pureRed = engine::Color::Red();
    auto headerColors = [&](const engine::Color& text, const engine::Color& outline) {
        _c = text;
        _cStroke = outline;
    };
    if (kind == Kinds::Kill) {
        const float now = engine::Time::GameTime();
        // A kill within kStreakWindow of the last one extends the streak, otherwise it starts
        // again at 1. The window runs from the latest kill, not from the first, because killTime
        // moves with each one.
        killNumber = now - killTime <= kStreakWindow ? killNumber + 1 : 1;
        killTime = now;
        struct Streak {
            const char* word;
            engine::Color text, outline;
        };
        const Streak streaks[] = {{"OneKill", white, grey},
                                  {"DoubleKill", colorOrange, colorRed},
                                  {"TripleKill", colorRed, colorPink},
                                  {"MultiKill", colorPink, colorPurple},
                                  {"UltraKill", colorPurple, black}};
        // The count goes on past the table while the word stays at the last entry: the third kill
        // reads index 2, TripleKill, and the seventh reads min(7, 5) - 1 = 4, UltraKill.
        const Streak& streak = streaks[std::min(killNumber, 5) - 1];
        header = streak.word;
        headerColors(streak.text, streak.outline);
        _cDesc = white;
    } else if (kind == Kinds::Close) {
        header = kCloseHeader;
        headerColors(white, grey);
        _cDesc = white;
    } else if (kind == Kinds::LevelUp) {
        headerColors(pureRed, colorRed);
    } else if (kind == Kinds::Gold || kind == Kinds::PickUp) {
        headerColors(colorYellow, white);
    } else if (kind == Kinds::QuestComplete || kind == Kinds::Weapon) {
        headerColors(colorBlue, white);
    } else if (kind == Kinds::Purchase) {
        headerColors(colorOrange, colorYellow);
    } else if (kind == Kinds::NoAds || kind == Kinds::NoMana) {
        headerColors(grey, white);
    } else if (kind == Kinds::HealthBig) {
        headerColors(colorRed, black);
    } else if (kind == Kinds::Headshot) {
        // The one kind that replaces the caller's sound with a cue of its own.
        headerColors(black, colorRed);
        _cDesc = white;
        _cDescStroke = black;
        return kHeadshotCue;
    } else {
        // A kind not named above ends here, so a new kind gets these default colours instead of an
        // error.
        headerColors(black, colorGreen);
        _cDesc = white;
        _cDescStroke = black;
    }
    return sound;
}

void SpawnManager::ShowBannerText(engine::SceneObject& banner, const char* part, const std::string& text,
                                  const engine::Color& color, const engine::Color& outline) const {
    // The part may be missing as long as there is nothing to show in it. With text to show, both
    // the part and its Text are required, while the outline stays optional.
    engine::SceneObject* found = banner.Find(part);
    if (text.empty()) {
        // A banner taken again from the pool may still show the text of its last use.
        if (found) found->SetActive(false);
        return;
    }
    engine::SceneObject& label = engine::Require(found, part);
    label.SetActive(true);
    engine::Text& shown = engine::Require(label.GetComponent<engine::Text>(), "Text");
    shown.SetText(text);
    shown.SetColor(color);
    if (auto* edge = label.GetComponent<engine::Outline>()) edge->SetEffectColor(outline);
}

void SpawnManager::SpawnUI(const std::string& pickUpName, const std::string& pickUpHeader,
                           const std::string& pickUpDescription, const std::string& pickUpSound,
                           const std::string& icon) {
    // Banners still on screen go blank.
    for (engine::SceneObject* shown : PickUps->Children())
        for (const char* part : {kIcon, kHeader, kDescription})
            if (engine::SceneObject* o = shown->Find(part)) o->SetActive(false);

    // Copied because SetBannerColors may put its own word in place of the caller's header, as it
    // does for kills.
    std::string header = pickUpHeader;
    const std::string sound = SetBannerColors(pickUpName, header, pickUpSound);
    if (!sound.empty()) AudioManager::Instance->PlaySound(sound);
    // With the container hidden no banner is taken from the pool, but the sound has been played
    // and a kill has already counted towards the streak.
    if (!PickUps->ActiveInHierarchy()) return;

    engine::SceneObject* banner = FeedbackPool().Spawn(PoolKeys::Banner);
    if (!banner) return;
    banner->SetParent(PickUps.Get(), false);
    // Place and full size of the plain layout, set after parenting so that both are relative to
    // PickUps. A reused banner may still have the tiny scale of the icon layout below.
    banner->SetLocalPosition({0.0f, 64.0f, 0.0f});
    banner->SetLocalScale(engine::Vector3::One());
    auto* slide = banner->GetComponent<XTweenPosition>();
    if (slide) slide->SetEnabled(true);

    engine::SceneObject* iconObject = banner->Find(kIcon);
    // Without an icon name the icon object is hidden, and a banner that has none is accepted; a
    // given name makes the object required.
    if (icon.empty()) {
        if (iconObject) iconObject->SetActive(false);
    } else {
        engine::SceneObject& shownIcon = engine::Require(iconObject, kIcon);
        shownIcon.SetActive(true);
        // The icon names a sprite resource, shown at its own size.
        if (auto* picture = shownIcon.GetComponent<engine::Image>()) {
            picture->SetSprite(engine::Resources::Load<engine::Sprite>(icon));
            picture->SetNativeSize();
        }
        // With an icon the banner sits higher and starts at almost no size, because the scale
        // tween takes over from the slide.
        banner->SetLocalPosition({0.0f, 128.0f, 0.0f});
        banner->SetLocalScale({0.001f, 0.001f, 0.001f});
        if (slide) slide->SetEnabled(false);
        if (auto* grow = banner->GetComponent<XTweenScale>()) grow->SetEnabled(true);
        if (auto* spin = shownIcon.GetComponent<XTweenRotation>()) spin->SetEnabled(true);
    }
    ShowBannerText(*banner, kHeader, header, _c, _cStroke);
    ShowBannerText(*banner, kDescription, pickUpDescription, _cDesc, _cDescStroke);
}

// ---- damage numbers

std::string SpawnManager::DamageText(float value) {
    // The fraction is cut off, so 12.9 shows 12. The limits are compared as floats before the
    // cast, since converting a float that does not fit is undefined: the int maximum rounds up to
    // 2147483648 as a float, and the next float below it, 2147483520, still fits an int. NaN fails
    // both comparisons and leaves 0.
    const float whole = std::trunc(value);
    long long shown = 0;
    if (whole >= static_cast<float>(std::numeric_limits<int>::max()))
        shown = std::numeric_limits<int>::max();
    else if (whole <= static_cast<float>(std::numeric_limits<int>::min()))
        shown = std::numeric_limits<int>::min();
    else if (!std::isnan(whole))
        shown = static_cast<long long>(whole);
    return "-" + engine::FormatInt(shown);
}

void SpawnManager::SpawnBloodDecreased(const engine::Vector3& followPos, float offset, float value) {
    // The main camera is looked up when none is held and then kept for later numbers.
    if (!cameraReference) cameraReference = engine::Camera::Main();
    const engine::Vector3 screen =
        cameraReference->WorldToScreenPoint(followPos + engine::Vector3(0.0f, offset + 0.5f, 0.0f));
    if (screen.z < 0.0f) return; // behind the camera
    engine::SceneObject& container = *PickBlood;
    platform::pool::Pool& pool = FeedbackPool();
    engine::SceneObject* number = pool.Spawn(PoolKeys::DamageNumber);
    if (!number) return;
    number->SetParent(&container, true);
    number->SetLocalScale(engine::Vector3::One());
    engine::SceneObject& label = engine::Require(number->Find(kNumberText), kNumberText);
    engine::Require(label.GetComponent<engine::Text>(), "Text").SetText(DamageText(value));
    // Set after parenting and scaling. The projected screen point serves directly as the position,
    // without the conversion to canvas units that SpawnPickEffect makes.
    number->SetPosition(screen);
    // Handed back with a delay of kNumberTime, so no caller has to keep track of the number.
    pool.Despawn(number, kNumberTime);
}

// ---- drops and effects

const char* SpawnManager::DropOf(int r) {
    // A weighted table: repeated entries raise the odds of a drop. A roll outside it is clamped,
    // so 12 would read the last entry.
    static constexpr const char* drops[] = {
        PoolKeys::Coin, PoolKeys::Coin, PoolKeys::Coin, PoolKeys::Coin,         Drops::Blood,
        Drops::Blood,   Drops::Mana,    Drops::Revival, Drops::LevelExperience, Drops::SkillExperience};
    return drops[std::clamp(r, 0, 9)];
}

void SpawnManager::SpawnInventoryItems(float health) {
    // Both ranges are seven values wide and overlap from 3 to 6. Up to kStrongHealth the roll is 0
    // to 6: coin four times in seven, blood twice, mana once. Above it the roll is 3 to 9, which
    // leaves one coin entry and brings the revival and experience drops within reach.
    const int m = health <= kStrongHealth ? 0 : 3;
    const int r = engine::Random::Range(m, m + 6 + 1); // a whole number from m to m + 6
    const engine::SceneObject& player = *Player::player;
    const Player& record = *Player::Instance;
    engine::Vector3 point = player.Position() + player.Forward() * record.SpawnForwardLength;
    // In water the point in front of the player is used as it is. Otherwise a ray from above puts
    // the drop just over the ground or water surface; if the ray meets nothing, the point stays
    // unchanged too.
    if (!record.PlayerCreature->IsInWater) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(point + engine::Vector3(0.0f, kDropRayHeight, 0.0f),
                                     engine::Vector3::Down(), hit, kDropRayLength,
                                     engine::Layers::GetMask({kWalkLayer, kWaterLayer})))
            point = hit.point + engine::Vector3(0.0f, kDropLift, 0.0f);
    }
    const char* drop = DropOf(r);
    // Compared as text, because two equal string literals need not share an address. Coins come
    // from the pool, while the other drops are instantiated from a resource.
    if (drop == std::string_view(PoolKeys::Coin)) {
        FeedbackPool().Spawn(PoolKeys::Coin, point, engine::Quaternion::Identity());
        return;
    }
    auto item = engine::Resources::Load<engine::Template>(drop);
    if (!item) throw engine::NotFoundError(std::string("no drop template at resource path '") + drop + "'");
    engine::Instantiate(*item, point, engine::Quaternion::Identity());
}

void SpawnManager::SpawnEffect(const engine::Vector3& pos, const std::string& path) {
    // Effects are instantiated at each call and not pooled, and a path without a template throws.
    auto effect = engine::Resources::Load<engine::Template>(path);
    if (!effect) throw engine::NotFoundError("no effect template at resource path '" + path + "'");
    engine::Instantiate(*effect, pos, engine::Quaternion::Identity());
}

// ---- pick-up flights

void SpawnManager::SpawnPickEffect(const std::string& pickName, const engine::Vector3& pickPos) {
    if (!UIMainScene::Instance) return;
    UIMainScene& hub = *UIMainScene::Instance;
    // The start is worked out for every name, shown or not.
    const engine::Rect pixels = UICanvas->PixelRect();
    const float s = UICanvas->ScaleFactor();
    const engine::Vector3 p =
        engine::Require(engine::Camera::Main(), "main camera").WorldToScreenPoint(pickPos);
    // Turns screen pixels into canvas units measured from the centre: with a width of 1920 and a
    // scale factor of 1.5, a pixel x of 1260 becomes (1260 - 960) / 1.5 = 200. Depth is dropped
    // here, so the behind-camera test further down reads p.z.
    PickVec = {(p.x - pixels.width / 2.0f) / s, (p.y - pixels.height / 2.0f) / s, 0.0f};

    // The name picks both the pooled icon and the object it flies to; an unknown name returns
    // before anything is taken from the pool.
    const char* key = nullptr;
    engine::Ref<engine::SceneObject> target;
    if (pickName == UIMainScene::Pulse::Dino) {
        key = PoolKeys::CreatureFlight;
        target = DinoPos;
    } else if (pickName == UIMainScene::Pulse::Coin) {
        key = PoolKeys::Flight;
        target = CoinPos;
    } else if (pickName == UIMainScene::Pulse::Item) {
        key = PoolKeys::Flight;
        target = BagPos;
    } else {
        return;
    }
    if (p.z < 0.0f) return; // behind the camera

    engine::SceneObject& canvasMain = *hub.CanvasMain;
    const engine::Vector3 end = target->LocalPosition();
    engine::SceneObject* icon = FeedbackPool().Spawn(key);
    if (!icon) return;
    engine::Require(icon->GetComponent<EffectMove>(), "EffectMove")
        .StartMove(PickVec, end, kFlightTime, pickName);
    icon->SetParent(&canvasMain, true);
    icon->SetLocalScale(engine::Vector3::One());
}

// ---- the spawner proper

void SpawnManager::Start() {
    EffectPool = platform::pool::PoolManager::Find(kEffectPool);
    if (Player::Instance) playerCreature = Player::Instance->Object().GetComponent<Creature>();
    // A PlayerTrans that is already set takes precedence over the player's object. It has to be
    // known before SpawnFamily runs, which dereferences it.
    if (!PlayerTrans && Player::player) PlayerTrans = Player::player.Get();
    if (engine::Camera* eye = engine::Camera::Main()) mainManager = eye->Object().GetComponent<Manager>();
    // Without the player's record nothing can be placed around the player: no
    // top-up and no family, and every spawn sequence ends without spawning.
    const bool havePlayer = static_cast<bool>(Player::Instance);
    if (!havePlayer && mainManager)
        engine::Log::Error("SpawnManager on '" + Object().Name() +
                           "': the scene has no player record (Player); no family, no top-up and no wild spawns");
    if (mainManager && mainManager->environmentState == Manager::EnvironmentState::GameScene) {
        // Set in the game scene alone. SetDinoState goes by this reference when it decides whether
        // a spawned creature is entered in creaturesList.
        CreatureManager = mainManager;
        if (havePlayer) InvokeRepeating("RespawnRange", StartSpawnTime, SpawnTime);
    }
    if (mainManager && havePlayer) SpawnFamily();
    // Set even without a player or a Manager, so it tells that Start has run, not that spawning is
    // possible.
    IsInit = true;
}

// Without a Manager on the main camera both this and InHomeScene are false.
bool SpawnManager::InGameScene() const {
    return mainManager && mainManager->environmentState == Manager::EnvironmentState::GameScene;
}

bool SpawnManager::InHomeScene() const {
    return mainManager && mainManager->environmentState == Manager::EnvironmentState::HomeScene;
}

bool SpawnManager::CanSpawnDino(const DinosState& dino) const {
    const Creature& player = *playerCreature;
    // A swimming player gets no walkers and a player on the ground no swimmers, while a move type
    // other than these two passes both tests. RespawnRange asks this; quest and volume spawns do
    // not.
    if (player.IsInWater) return dino.DinoMoveType != MoveType::Walk;
    if (player.IsOnGround) return dino.DinoMoveType != MoveType::Swim;
    return true; // floating at the surface or airborne
}

void SpawnManager::StartSequences(DinosState& dino, int count, bool isQuest, int questNumber) {
    // A count of zero or less starts nothing, so callers may pass MinNumber - CurrentNumber
    // unchecked. A sequence holds a reference to the table entry while it waits, so Dinos must not
    // be resized in the meantime.
    for (int i = 0; i < count; ++i) StartCoroutine(SpawnerDinos(dino, isQuest, questNumber));
}

// Tops up species already in play: with MinNumber 5 and CurrentNumber 3, two sequences start.
// Sequences still waiting are not part of CurrentNumber, so another call can start more than are
// needed; the check after the wait in SpawnerDinos ends the surplus.
void SpawnManager::RespawnRange() {
    for (DinosState& dino : Dinos)
        if (CanSpawnDino(dino) && dino.CurrentNumber < dino.MinNumber && dino.IsPoolCreated)
            StartSequences(dino, dino.MinNumber - dino.CurrentNumber, false, 0);
}

void SpawnManager::RespawnEnter(int index) {
    if (index < 0 || index >= static_cast<int>(Dinos.size())) {
        engine::Log::Error("SpawnManager.RespawnEnter: no species at index " + std::to_string(index) + " (table of " +
                           std::to_string(Dinos.size()) + ")");
        return;
    }
    // Unlike RespawnRange this does not ask CanSpawnDino, so a volume's species spawns whether the
    // player swims or walks.
    DinosState& dino = Dinos[index];
    StartSequences(dino, dino.MinNumber - dino.CurrentNumber, false, 0);
}

// The given name has to contain a DinoName, so an object name with a suffix still finds its
// species. The first match in table order wins: with "Raptor" listed before "SeaRaptor", the name
// "SeaRaptor" would find "Raptor", so a longer name must come before one it contains.
SpawnManager::DinosState* SpawnManager::MatchSpecies(std::string_view name) {
    for (DinosState& dino : Dinos)
        if (name.find(dino.DinoName) != std::string_view::npos) return &dino;
    return nullptr;
}

void SpawnManager::QuestSpawner(const std::string& Name, int number) {
    DinosState* dino = MatchSpecies(Name);
    // The number is the total wanted, not an addition: with 2 counted and a number of 5, three
    // sequences start.
    if (!dino || dino->CurrentNumber >= number) return;
    StartSequences(*dino, number - dino->CurrentNumber, true, number);
}

void SpawnManager::CreatePool(DinosState& dino) {
    // Set before the template is looked up, so the volumes and RespawnRange treat the species as
    // created even if the template is missing. SpawnDino also tests the pool key and comes back
    // here when it is absent.
    dino.IsPoolCreated = true;
    platform::pool::Pool& pool = *EffectPool;
    if (pool.HasKey(dino.DinoName)) return;
    const std::string path = kDinosFolder + dino.DinoName;
    auto creature = engine::Resources::Load<engine::Template>(path);
    if (!creature) {
        engine::Log::Error("SpawnManager: species '" + dino.DinoName + "' has no creature template at '" + path + "'");
        return;
    }
    pool.CreateItem(dino.DinoName, std::move(creature), 0, 0);
}

// Leaves its result in SetVec, which is a usable place only when this returns true; after a
// failure it holds the last attempt. Each try draws a new random offset, and the search gives up
// after kSpawnTries.
bool SpawnManager::FindSpawnPoint(const DinosState& dino) {
    const int walkLayer = engine::Layers::NameToLayer(kWalkLayer);
    const int groundMask = engine::Layers::GetMask({kWalkLayer});
    const int surfaceMask = engine::Layers::GetMask({kWalkLayer, kWaterLayer});
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        engine::Vector3 base;
        float x = 0.0f, z = 0.0f;
        if (dino.IsRandomPoint) {
            x = engine::Random::Range(-RandomSize, RandomSize);
            z = engine::Random::Range(-RandomSize, RandomSize);
            base = PlayerTrans->Position();
        } else {
            // This SpawnSize is the manager's spread around a spawn point. The species has a field
            // of the same name, which is the creature's scale and is used in SpawnDino.
            x = engine::Random::Range(-SpawnSize, SpawnSize);
            z = engine::Random::Range(-SpawnSize, SpawnSize);
            const auto& points = dino.SpawnerPoints;
            // Range leaves out its upper bound, so with three points the pick is 0, 1 or 2. The
            // list must not be empty, which SpawnerDinos checks before it calls SpawnDino.
            const std::size_t pick =
                points.size() == 1 ? 0 : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())));
            base = engine::Require(points[pick].Get(), "SpawnerPoints entry").Position();
        }
        SetVec = base + engine::Vector3(x, kSpawnRayHeight, z);
        // Clamped before the ray is cast, so the height found belongs to the final x and z. The
        // same two limits serve both axes, which makes the area a square.
        SetVec.x = std::clamp(SetVec.x, MinPos, MaxPos);
        SetVec.z = std::clamp(SetVec.z, MinPos, MaxPos);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(SetVec, engine::Vector3::Down(), hit, kSpawnRayLength, surfaceMask)) continue;
        // A species that does not swim takes the first surface the ray meets, ground or water.
        if (dino.DinoMoveType != MoveType::Swim) {
            SetVec = hit.point + engine::Vector3(0.0f, kGroundLift, 0.0f);
            return true;
        }
        // A swimmer needs water with ground under it; it spawns under the surface.
        if (hit.collider->Object().Layer() == walkLayer) continue;
        SetVec = hit.point - engine::Vector3(0.0f, kSwimDepth, 0.0f);
        // This ray starts at the swimmer's own depth. Where the water is shallower than kSwimDepth
        // the start can lie under the bed already, so no ground is found and another point is
        // tried.
        engine::RaycastHit ground;
        if (engine::Physics::Raycast(SetVec, engine::Vector3::Down(), ground, kSpawnRayLength, groundMask))
            return true;
    }
    return false;
}

engine::Coroutine SpawnManager::SpawnerDinos(DinosState& dino, bool isQuest, int questNumber) {
    // Spreads the spawns over time: a sequence counts itself among those waiting and waits that
    // number times kSpawnStagger. Three started together with none waiting wait one, two and three
    // steps instead of spawning in one frame.
    SpawnerNumber += 1;
    co_await engine::WaitForSeconds(static_cast<float>(SpawnerNumber) * kSpawnStagger);
    // Given back ahead of the early exits, so a sequence that ends without spawning does not
    // lengthen later waits.
    SpawnerNumber = std::max(0, SpawnerNumber - 1);
    // Other sequences may have spawned during the wait, so the count is tested again. A quest
    // compares with its own total, which may lie above MinNumber.
    if (isQuest ? dino.CurrentNumber >= questNumber : dino.CurrentNumber >= dino.MinNumber) co_return;
    if (!Player::Instance) co_return; // reported at start
    if (!dino.IsRandomPoint && dino.SpawnerPoints.empty()) {
        // insert tells whether the name is new, so the error is logged once per species and not
        // again by every sequence.
        if (reportedNoPoints_.insert(dino.DinoName).second)
            engine::Log::Error("SpawnManager: species '" + dino.DinoName +
                               "' is placed around its spawn points (IsRandomPoint false) but has none");
        co_return;
    }
    SpawnDino(dino);
}

engine::SceneObject* SpawnManager::SpawnDino(DinosState& dino) {
    // A quest can ask for a species whose volume was not entered yet, so the pool entry is made on
    // demand.
    if (!dino.IsPoolCreated || !EffectPool->HasKey(dino.DinoName)) CreatePool(dino);
    if (!FindSpawnPoint(dino)) return nullptr;

    engine::SceneObject* creature = EffectPool->Spawn(dino.DinoName, SetVec, engine::Quaternion::Identity());
    if (!creature) return nullptr; // the pool logged why
    // Detached from any parent, then placed again, so the creature stands at SetVec whatever the
    // change of parent did to its position.
    creature->SetParent(nullptr);
    creature->SetPosition(SetVec);
    // A size of zero or less leaves the creature at the scale it came with.
    if (dino.SpawnSize > 0.0f) {
        creature->SetLocalScale({dino.SpawnSize, dino.SpawnSize, dino.SpawnSize});
        // The pool enabled the creature at its old scale: take the new one in
        // (mass, withers and sound ranges follow the size).
        if (auto* record = creature->GetComponent<Creature>()) record->ResetSize();
    }
    // Counted once the creature exists, so a failed search or spawn leaves the number as it was
    // and a later top-up can try again.
    dino.CurrentNumber += 1;
    SetDinoState(*creature, dino);
    return creature;
}

void SpawnManager::SetDinoState(engine::SceneObject& obj, const DinosState& dino) {
    Creature& creature = engine::Require(obj.GetComponent<Creature>(), "Creature of a spawned creature");
    // A pooled creature comes back with the state of its last use, so flags, health and needs are
    // set anew. Health and beforeHealth start out equal.
    creature.IsClosed = false;
    creature.UseAI = true;
    creature.IsSpawned = true;
    creature.IsFirstDead = true;
    creature.Health = creature.MaxHealth;
    creature.beforeHealth = creature.MaxHealth;
    if (dino.IsAutoHide) {
        creature.IsAutoHide = true;
        creature.AutoHideTime = engine::Time::GameTime();
    }
    creature.ResetTarget();
    if (creature.CanFly) creature.AddPlayerToTarget();
    creature.Water = 100.0f;
    creature.Food = 100.0f;
    creature.Stamina = 100.0f;
    creature.SetBlood();
    // The body may still carry the motion it had before it was pooled.
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) body->SetVelocity(engine::Vector3::Zero());
    if (CreatureManager) {
        // A reused creature may still be listed from an earlier spawn, so it is added only if
        // absent. The test compares object addresses and walks the list once per spawn.
        auto& list = CreatureManager->creaturesList;
        if (std::none_of(list.begin(), list.end(), [&](const auto& o) { return o.Get() == &obj; }))
            list.emplace_back(&obj);
    }
    if (dino.rndSkin) {
        // The + 1 makes the upper bounds inclusive: body is 0 to 2 and eyes 0 to 15.
        const int body = engine::Random::Range(0, 2 + 1);
        const int eyes = engine::Random::Range(0, 15 + 1);
        creature.SetMaterials(body, eyes);
    }
    // Replaces the full values given above with whole numbers from 25 to 99, as Range leaves out
    // its upper bound.
    if (dino.rndSetting) {
        // Drawn after the bar refresh: the bar shows them at the next status update.
        creature.Health = static_cast<float>(engine::Random::Range(25, 100));
        creature.Stamina = static_cast<float>(engine::Random::Range(25, 100));
        creature.Food = static_cast<float>(engine::Random::Range(25, 100));
        creature.Water = static_cast<float>(engine::Random::Range(25, 100));
    }
    if (engine::SceneObject* marker = obj.Find(kMapMarker)) marker->SetActive(true);
}

void SpawnManager::ResetDinosNumber(const std::string& dinoName) {
    // Stops at zero, because a negative count would make the next top-up start too many sequences.
    if (DinosState* dino = MatchSpecies(dinoName)) dino->CurrentNumber = std::max(0, dino->CurrentNumber - 1);
}

void SpawnManager::DespawnCall(engine::SceneObject* obj) {
    if (!obj) return;
    // The species is found through the object's name, so this comes before the object goes back.
    // An object that matches no species is still returned to the pool.
    ResetDinosNumber(obj->Name());
    FeedbackPool().Despawn(obj);
}

// ---- family

engine::Vector3 SpawnManager::GetSpawnPos(const engine::Vector3& center, float range) {
    // Casts rays down from kFamilyRayHeight above the center at random offsets and returns a point
    // just over the first surface met. When all tries miss, the last ray start is returned, so the
    // caller gets a position in the air and no sign of failure.
    const int mask = engine::Layers::GetMask({kWalkLayer, kWaterLayer});
    engine::Vector3 point = center;
    for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
        const float x = engine::Random::Range(-range, range);
        const float z = engine::Random::Range(-range, range);
        // Clamped before the ray, so the member stands where the ray met the ground.
        point = {std::clamp(center.x + x, MinPos, MaxPos), center.y + kFamilyRayHeight,
                 std::clamp(center.z + z, MinPos, MaxPos)};
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(point, engine::Vector3::Down(), hit, kFamilyRayLength, mask))
            return {point.x, hit.point.y + kFamilyLift, point.z};
    }
    return point;
}

Creature& SpawnManager::SpawnFamilyMember(const char* path, const engine::Vector3& position) {
    // A missing template throws here, whereas a wild species without one is logged and skipped.
    auto member = engine::Resources::Load<engine::Template>(path);
    if (!member) throw engine::NotFoundError(std::string("no family template at resource path '") + path + "'");
    engine::SceneObject* object = engine::Instantiate(*member, position, engine::Quaternion::Identity());
    return engine::Require(object->GetComponent<Creature>(), (std::string("Creature of ") + path).c_str());
}

void SpawnManager::ApplyFamilyLook(engine::SceneObject& member, const engine::AssetRef<Home::FamilyData>& data,
                                   const std::string* name) {
    // The partner is passed without a name and its label is left alone; a child brings a name and
    // therefore must have a label. The skin is optional for both.
    if (name) {
        engine::SceneObject& label = engine::Require(member.Find(kNameLabel), kNameLabel);
        engine::Require(label.GetComponent<engine::Text>(), "Text of the name label").SetText(*name);
    }
    if (auto* skin = member.GetComponent<PlayerSkin>()) {
        skin->familyData = data;
        skin->LoadFamilyColor(data);
    }
}

void SpawnManager::SpawnFamily() {
    const bool game = InGameScene(), home = InHomeScene();
    const bool found = PrefsKey::FoundPartner(), follows = PrefsKey::PartnerFollow();
    engine::SceneObject& player = *PlayerTrans;
    // In the game scene a partner appears while it is still to be found, or later if it follows.
    // At home it appears once found, whether it follows or not.
    if (PartnerDinos && ((game && (!found || follows)) || (home && found))) {
        Creature& partner = SpawnFamilyMember(
            kPartnerTemplate, GetSpawnPos(player.Position(), found ? kFoundPartnerRange : kLostPartnerRange));
        partner.IsAutoHide = false;
        ApplyFamilyLook(partner.Object(), PartnerDinos, nullptr);
        if (found) {
            partner.IsFollower = true;
            if (home && Home::UIHomeScene::Instance) Home::UIHomeScene::Instance->PartnerCreature = &partner;
            if (game) partner.AddFriend(&player);
        } else {
            // A partner still to be found does not follow; its find trigger is switched on, and in
            // the game scene its map marker too.
            partner.IsFollower = false;
            if (game)
                if (engine::SceneObject* marker = partner.Object().Find(kMapMarker)) marker->SetActive(true);
            if (engine::SceneObject* trigger = partner.Object().Find(kFindTrigger)) trigger->SetActive(true);
        }
    }
    for (const auto& record : YoungDinos) {
        if (!record) continue;
        Home::ChildData& data = *record;
        // Leaves out children not bought or still an egg, and in the game scene those that do not
        // follow. At home the follow setting makes no difference.
        if (!data.IsBought() || data.IsEgg() || (game && !data.IsFollow())) continue;
        Creature& child = SpawnFamilyMember(kChildTemplate, GetSpawnPos(player.Position(), kChildRange));
        child.IsFollower = true;
        if (game) child.AddFriend(&player);
        child.IsAutoHide = false;
        const std::string name = data.ChildName();
        ApplyFamilyLook(child.Object(), record, &name);
        if (auto* grown = child.Object().GetComponent<Child>()) {
            grown->Data = record;
            grown->Init();
            // Player::Instance needs no test here, because Start calls SpawnFamily only with a
            // player record present.
            Player::Instance->ChildList.emplace_back(grown);
        }
    }
}

engine::SceneObject* SpawnManager::SpawnChild(const engine::AssetRef<Home::ChildData>& data) {
    // Needs PlayerTrans, which Start fills if it is unset, and keeps to the same range around the
    // player as SpawnFamily.
    return SpawnChild(data, GetSpawnPos(PlayerTrans->Position(), kChildRange));
}

engine::SceneObject* SpawnManager::SpawnChild(const engine::AssetRef<Home::ChildData>& data,
                                              const engine::Vector3& position) {
    // The record is required, but whether the child is bought, hatched or following is not tested,
    // so that choice lies with the caller. ChildList and the Child component are not touched here
    // either.
    Home::ChildData& record = engine::Require(data.get(), "SpawnChild's child record");
    Creature& child = SpawnFamilyMember(kChildTemplate, position);
    if (InGameScene()) child.AddFriend(PlayerTrans.Get());
    child.IsFollower = true;
    child.IsAutoHide = false;
    const std::string name = record.ChildName();
    ApplyFamilyLook(child.Object(), data, &name);
    return &child.Object();
}

#include "game/services/spawn/SpawnManager.h"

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
#include "game/core/SeamLog.h"
#include "game/player/Player.h"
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

void SpawnManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&SpawnManager::ResetRunValues)

void SpawnManager::Reflect(engine::TypeBuilder<SpawnManager>& t) {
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
}

void SpawnManager::Awake() {
    Instance = this;
}

namespace {
platform::pool::Pool& EffectPool() {
    return platform::pool::PoolManager::Get(SpawnManager::kEffectPool);
}
} // namespace

// ---- banners

std::string SpawnManager::SetBannerColors(std::string_view kind, std::string& header,
                                          const std::string& sound) {
    const engine::Color white = engine::Color::White(), black = engine::Color::Black();
    const engine::Color grey = engine::Color::Grey(), pureRed = engine::Color::Red();
    auto headerColors = [&](const engine::Color& text, const engine::Color& outline) {
        _c = text;
        _cStroke = outline;
    };
    if (kind == Kinds::Kill) {
        const float now = engine::Time::GameTime();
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
        headerColors(black, colorRed);
        _cDesc = white;
        _cDescStroke = black;
        return kHeadshotCue;
    } else {
        headerColors(black, colorGreen);
        _cDesc = white;
        _cDescStroke = black;
    }
    return sound;
}

void SpawnManager::ShowBannerText(engine::SceneObject& banner, const char* part, const std::string& text,
                                  const engine::Color& color, const engine::Color& outline) const {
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

    std::string header = pickUpHeader;
    const std::string sound = SetBannerColors(pickUpName, header, pickUpSound);
    if (!sound.empty()) AudioManager::Instance->PlaySound(sound);
    if (!PickUps->ActiveInHierarchy()) return;

    engine::SceneObject* banner = EffectPool().Spawn(PoolKeys::Banner);
    if (!banner) return;
    banner->SetParent(PickUps.Get(), false);
    banner->SetLocalPosition({0.0f, 64.0f, 0.0f});
    banner->SetLocalScale(engine::Vector3::One());
    auto* slide = banner->GetComponent<XTweenPosition>();
    if (slide) slide->SetEnabled(true);

    engine::SceneObject* iconObject = banner->Find(kIcon);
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
    if (!cameraReference) cameraReference = engine::Camera::Main();
    const engine::Vector3 screen =
        cameraReference->WorldToScreenPoint(followPos + engine::Vector3(0.0f, offset + 0.5f, 0.0f));
    if (screen.z < 0.0f) return; // behind the camera
    engine::SceneObject& container = *PickBlood;
    platform::pool::Pool& pool = EffectPool();
    engine::SceneObject* number = pool.Spawn(PoolKeys::DamageNumber);
    if (!number) return;
    number->SetParent(&container, true);
    number->SetLocalScale(engine::Vector3::One());
    engine::SceneObject& label = engine::Require(number->Find(kNumberText), kNumberText);
    engine::Require(label.GetComponent<engine::Text>(), "Text").SetText(DamageText(value));
    number->SetPosition(screen);
    pool.Despawn(number, kNumberTime);
}

// ---- drops and effects

const char* SpawnManager::DropOf(int r) {
    static constexpr const char* drops[] = {
        PoolKeys::Coin, PoolKeys::Coin, PoolKeys::Coin, PoolKeys::Coin,         Drops::Blood,
        Drops::Blood,   Drops::Mana,    Drops::Revival, Drops::LevelExperience, Drops::SkillExperience};
    return drops[std::clamp(r, 0, 9)];
}

void SpawnManager::SpawnInventoryItems(float health) {
    const int m = health <= kStrongHealth ? 0 : 3;
    const int r = engine::Random::Range(m, m + 6 + 1); // a whole number from m to m + 6
    const engine::SceneObject& player = *Player::player;
    const Player& record = *Player::Instance;
    engine::Vector3 point = player.Position() + player.Forward() * record.SpawnForwardLength;
    if (!record.PlayerCreature->IsInWater) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(point + engine::Vector3(0.0f, kDropRayHeight, 0.0f),
                                     engine::Vector3::Down(), hit, kDropRayLength,
                                     engine::Layers::GetMask({kWalkLayer, kWaterLayer})))
            point = hit.point + engine::Vector3(0.0f, kDropLift, 0.0f);
    }
    const char* drop = DropOf(r);
    if (drop == std::string_view(PoolKeys::Coin)) {
        EffectPool().Spawn(PoolKeys::Coin, point, engine::Quaternion::Identity());
        return;
    }
    auto item = engine::Resources::Load<engine::Template>(drop);
    if (!item) throw engine::NotFoundError(std::string("no drop template at resource path '") + drop + "'");
    engine::Instantiate(*item, point, engine::Quaternion::Identity());
}

void SpawnManager::SpawnEffect(const engine::Vector3& pos, const std::string& path) {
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
    PickVec = {(p.x - pixels.width / 2.0f) / s, (p.y - pixels.height / 2.0f) / s, 0.0f};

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
    engine::SceneObject* icon = EffectPool().Spawn(key);
    if (!icon) return;
    engine::Require(icon->GetComponent<EffectMove>(), "EffectMove")
        .StartMove(PickVec, end, kFlightTime, pickName);
    icon->SetParent(&canvasMain, true);
    icon->SetLocalScale(engine::Vector3::One());
}

// ---- the spawner proper

void SpawnManager::DespawnCall(engine::SceneObject* obj) {
    SeamLog::Record("SpawnManager.DespawnCall", obj ? obj->Name() : std::string("none"));
}

void SpawnManager::QuestSpawner(const std::string& Name, int number) {
    SeamLog::Record("SpawnManager.QuestSpawner", Name + ", " + std::to_string(number));
}

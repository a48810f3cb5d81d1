/*
 * Publishes the current player through two static references, restores its saved position and
 * derives speed and attack from its fields. Awake sets both references and then moves the object,
 * if the active scene has a stored position. Speed and PlayerAttack compute their result on each
 * call, so a changed bonus or level counts at the next call.
 */
#include "game/player/Player.h"

#include "engine/core/RunValues.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"

#include <algorithm>

ENGINE_REGISTER(Player)

namespace {
// Compared with the active scene's name in Awake; a scene renamed without these would no longer
// restore its position.
constexpr const char* kGameScene = "GameScene";
constexpr const char* kHomeScene = "HomeScene";
} // namespace

engine::Ref<engine::SceneObject> Player::player;
engine::Ref<Player> Player::Instance;

// Statics outlive the objects they refer to, so both are cleared together here rather than by a
// player instance.
void Player::ResetRunValues() {
    player.Reset();
    Instance.Reset();
}
ENGINE_RUN_VALUES(&Player::ResetRunValues)

void Player::Reflect(engine::TypeBuilder<Player>& t) {
    t.Field("className", &Player::className);
    t.Field("PlayerCreature", &Player::PlayerCreature);
    t.Field("Health", &Player::Health);
    t.Field("MoveSpeed", &Player::MoveSpeed);
    t.Field("recoveryPerTick", &Player::recoveryPerTick);
    t.Field("ShieldSize", &Player::ShieldSize);
    t.Field("ShieldPos", &Player::ShieldPos);
    t.Field("SpawnForwardLength", &Player::SpawnForwardLength);
    t.Field("ChildList", &Player::ChildList);
    t.Field("DamageBouns", &Player::DamageBouns);
    t.Field("DefenseBonus", &Player::DefenseBonus);
    t.Field("HealthBonus", &Player::HealthBonus);
    t.Field("CooldownBonus", &Player::CooldownBonus);
    t.Field("SpeedBonus", &Player::SpeedBonus);
    t.Field("isFirstInit", &Player::isFirstInit);
    t.Field("MaxLevel", &Player::MaxLevel);
    t.Field("CurrentLevel", &Player::CurrentLevel);
    t.Field("CurrentExp", &Player::CurrentExp);
    t.Field("PlayerLevelExp", &Player::PlayerLevelExp);
    t.Field("CurrentMana", &Player::CurrentMana);
    t.Field("skillExperience", &Player::skillExperience);
    t.Field("PlayerLevelDamage", &Player::PlayerLevelDamage);
    t.Method("RefreshEquip", &Player::RefreshEquip);
    t.Method("Recover", &Player::Recover);
}

// The bonus is added, not multiplied: a MoveSpeed of 5 with a SpeedBonus of 2 gives 7.
float Player::Speed() const {
    return MoveSpeed + static_cast<float>(SpeedBonus);
}

float Player::PlayerAttack() const {
    // A level outside the table (a bad stored level) reads its nearest end.
    const int index = std::clamp(CurrentLevel, 1, kLevels) - 1;
    // Levels count from 1 and the table from 0, so level 1 reads entry 0; a stored level of 0 also
    // reads entry 0.
    return PlayerLevelDamage[index];
}

void Player::Awake() {
    // Assigned without a check, so the latest player to awake replaces an earlier one.
    player = &Object();
    Instance = this;
    PlayerCreature = GetComponent<Creature>();
    const std::string& scene = engine::SceneManager::GetActiveScene().Name();
    // Each scene has its own position key. With no stored key, or in any other scene, the object
    // stays where it was placed.
    if (scene == kGameScene && engine::Prefs::HasKey(PrefsKey::Keys::PlayerPos))
        Object().SetPosition(PrefsKey::PlayerPos());
    else if (scene == kHomeScene && engine::Prefs::HasKey(PrefsKey::Keys::PlayerHomePos))
        Object().SetPosition(PrefsKey::PlayerHomePos());
}

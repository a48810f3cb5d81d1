// The player's progression: the start-up from the stored values, the
// equipment bonuses, experience and level-ups, mana, healing and recovery.
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/EffectPaths.h"
#include "game/home/UIHomeScene.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"

#include <algorithm>
#include <string>

namespace {

using Hud = Home::UIHomeScene::Data;
using engine::Prefs;

// Mana is full at 100; the base of the maximum health before the equipment's bonus.
constexpr float kFullMana = 100.0f;
constexpr float kBaseMaxHealth = 100.0f;
// A call of AddLevelExp makes at most this many level-up passes; what is left
// stays in the experience.
constexpr int kMaxLevelUpPasses = 100;
// The level-up banner.
constexpr const char* kLevelUpKind = "LevelUp";
constexpr const char* kLevelUpHeader = "Level Up";
constexpr const char* kLevelUpDescription = "Increase Attack Power";
constexpr const char* kLevelUpSound = "LevelUp";
// Seconds of the game clock before the first recovery tick and between ticks.
constexpr float kRecoveryPeriod = 1.0f;

UIMainScene* GameHud() {
    return UIMainScene::Instance.Get();
}
Home::UIHomeScene* HomeHud() {
    return Home::UIHomeScene::Instance.Get();
}

// The same data update on either hub.
template <class HubType>
void ShowData(HubType& hub, std::string_view name, float current, float max) {
    hub.UpdateData(std::string(name), current, max);
}

// The experience the current level needs; a level outside the table reads its nearest end.
int Requirement(const Player& p) {
    return p.PlayerLevelExp[std::clamp(p.CurrentLevel, 1, Player::kLevels) - 1];
}

} // namespace

void Player::Start() {
    const int storedLevel = Prefs::GetInt(PrefsKey::Keys::PlayerLevel, PrefsKey::Defaults::PlayerLevel);
    CurrentLevel = std::clamp(storedLevel, 1, MaxLevel);
    if (CurrentLevel != storedLevel)
        engine::Log::Error("Player: the stored " + std::string(PrefsKey::Keys::PlayerLevel) + " " +
                           std::to_string(storedLevel) + " is outside 1.." + std::to_string(MaxLevel) +
                           "; level " + std::to_string(CurrentLevel) + " is used");
    CurrentExp = Prefs::GetFloat(PrefsKey::Keys::PlayerLevelExp, 0.0f);
    skillExperience = Prefs::GetFloat(PrefsKey::Keys::PlayerSkillExp, 0.0f);
    CurrentMana = PrefsKey::LoadPlayerMana();

    auto showAll = [&](auto& hub) {
        ShowData(hub, Hud::Level, static_cast<float>(CurrentLevel), static_cast<float>(MaxLevel));
        ShowData(hub, Hud::LevelExp, CurrentExp, static_cast<float>(Requirement(*this)));
        ShowData(hub, Hud::Health, PlayerCreature->Health, PlayerCreature->MaxHealth);
        ShowData(hub, Hud::Mana, CurrentMana, kFullMana);
    };
    if (UIMainScene* game = GameHud()) {
        showAll(*game);
        game->UpdateScripts(std::string(UIMainScene::Scripts::SkillList));
    } else if (Home::UIHomeScene* home = HomeHud()) {
        showAll(*home);
    }
    InvokeRepeating("Recover", kRecoveryPeriod, kRecoveryPeriod);
}

void Player::RefreshEquip() {
    PlayerEquipment& equipment =
        engine::Require(GetComponent<PlayerEquipment>(), "PlayerEquipment on the player's object");
    DamageBouns = equipment.GetDamageBonus();
    DefenseBonus = equipment.GetDefenseBonus();
    HealthBonus = equipment.GetHealthBonus();
    // A lower maximum leaves the current health as it is, even above the maximum.
    Creature& creature = *PlayerCreature;
    creature.MaxHealth = kBaseMaxHealth + static_cast<float>(HealthBonus);
    if (isFirstInit) {
        isFirstInit = false;
        creature.Health = PrefsKey::LoadPlayerHealth(creature.MaxHealth);
    }
    CooldownBonus = equipment.GetCooldownBonus();
    SpeedBonus = equipment.GetSpeedBonus();
}

void Player::AddLevelExp(float value) {
    // The children gain also while the player stands at the highest level. A
    // child that is gone is passed over: it must not cost the player the gain.
    for (const engine::Ref<Child>& child : ChildList)
        if (child) child->AddLevelExp(value);
    if (CurrentLevel >= MaxLevel) return;
    CurrentExp += value;
    // At the highest level a pass takes that level's requirement again and
    // repeats the level-up without raising the level.
    for (int pass = 0; pass < kMaxLevelUpPasses; ++pass) {
        const float requirement = static_cast<float>(Requirement(*this));
        if (!(CurrentExp >= requirement)) break;
        CurrentExp -= requirement;
        AddLevel();
    }
    Prefs::SetFloat(PrefsKey::Keys::PlayerLevelExp, CurrentExp);
    const float requirement = static_cast<float>(Requirement(*this));
    if (UIMainScene* game = GameHud())
        ShowData(*game, Hud::LevelExp, CurrentExp, requirement);
    else if (Home::UIHomeScene* home = HomeHud())
        ShowData(*home, Hud::LevelExp, CurrentExp, requirement);
}

void Player::AddLevel() {
    CurrentLevel = std::clamp(CurrentLevel + 1, 1, MaxLevel);
    Prefs::SetInt(PrefsKey::Keys::PlayerLevel, CurrentLevel);
    Creature& creature = *PlayerCreature;
    creature.Health = creature.MaxHealth;
    Health = creature.Health;
    CurrentMana = kFullMana;
    if (UIMainScene* game = GameHud()) {
        ShowData(*game, Hud::Mana, CurrentMana, kFullMana);
        ShowData(*game, Hud::Health, Health, creature.MaxHealth);
        ShowData(*game, Hud::Level, static_cast<float>(CurrentLevel), static_cast<float>(MaxLevel));
        game->UpdateScripts(std::string(UIMainScene::Scripts::SkillList));
    }
    SpawnManager::Instance->SpawnEffect(Object().Position(), std::string(EffectPaths::LevelUp));
    SpawnManager::Instance->SpawnUI(kLevelUpKind, kLevelUpHeader, kLevelUpDescription, kLevelUpSound, "");
}

void Player::AddSkillExp(float value) {
    skillExperience += value;
    Prefs::SetFloat(PrefsKey::Keys::PlayerSkillExp, skillExperience);
    if (UIMainScene* game = GameHud()) game->UpdateScripts(std::string(UIMainScene::Scripts::SkillList));
}

void Player::AddMana(float value) {
    CurrentMana = std::min(CurrentMana + value, kFullMana);
    if (UIMainScene* game = GameHud()) ShowData(*game, Hud::Mana, CurrentMana, kFullMana);
}

void Player::AddBlood(float usage) {
    Creature& creature = *PlayerCreature;
    creature.Health = std::min(creature.Health + usage, creature.MaxHealth);
}

void Player::Recover() {
    if (Enabled() && Health > 0 && CurrentMana < kFullMana) AddMana(static_cast<float>(recoveryPerTick));
}

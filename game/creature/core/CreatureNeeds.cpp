// Needs, health, death, rewards and removal.
#include "engine/core/NumberText.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Objects.h"
#include "engine/storage/Prefs.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/hud_nav/HudNavigationElement.h"
#include "platform/quests/QuestMessageSender.h"

#include <algorithm>
#include <string>

namespace {

// The needs tick comes on the call that finds the counter at its last value,
// so once every kLastLoop + 1 calls.
constexpr int kLastLoop = 101;
constexpr float kNeedMax = 100.0f;
// Per-tick amounts.
constexpr float kSmallDecay = 0.01f;
constexpr float kPlantEaterFoodDecay = 0.1f;
constexpr float kLargeChange = 1.0f;
constexpr float kRegeneration = 0.1f;

// The kill banner's header, which the spawner replaces by the kill-streak title.
constexpr const char* kKillHeader = "KillNumber";
constexpr int kKillMessage = 0;
constexpr int kCloseMessage = 1;

void AddNeed(float& need, float amount) {
    need = engine::Mathf::Clamp(need + amount, 0.0f, kNeedMax);
}

void AddHealth(Creature& c, float amount) {
    c.Health = engine::Mathf::Clamp(c.Health + amount, 0.0f, c.MaxHealth);
}

// One needs tick of a living creature that is not a follower.
void DriftNeeds(Creature& c, bool moving, bool haveWater) {
    if (c.CanSwim) {
        if (moving) AddNeed(c.Food, -kSmallDecay);
        if (c.IsInWater || c.IsOnWater) {
            AddNeed(c.Stamina, kLargeChange);
            AddNeed(c.Water, kLargeChange);
        } else if (c.CanWalk) {
            AddNeed(c.Stamina, -kSmallDecay);
            if (haveWater) AddNeed(c.Water, -kSmallDecay);
        } else {
            // Stranded.
            AddNeed(c.Stamina, -kLargeChange);
            if (haveWater) AddNeed(c.Water, -kLargeChange);
            AddHealth(c, -kLargeChange);
        }
        return;
    }
    if (moving) {
        AddNeed(c.Stamina, -kSmallDecay);
        if (haveWater) AddNeed(c.Water, -kSmallDecay);
        AddNeed(c.Food, c.Herbivorous ? -kPlantEaterFoodDecay : -kSmallDecay);
    }
    if (c.IsInWater) {
        // Submerged.
        AddNeed(c.Stamina, -kLargeChange);
        AddHealth(c, -kLargeChange);
    }
}

// "LevelExp:<L> SkillExp:<S>", the description of the kill and close-encounter banners.
std::string RewardText(const Creature& c) {
    return "LevelExp:" + engine::FormatFloat(c.LevelExperience) +
           " SkillExp:" + engine::FormatFloat(c.SkillExperience);
}

// The experience and coins of a kill or a close encounter.
void PayExperienceAndCoins(const Creature& c) {
    Player::Instance->AddLevelExp(c.LevelExperience);
    Player::Instance->AddSkillExp(c.SkillExperience);
    PrefsKey::AddGameCoins(c.Coins);
}

// One more of the species on the player's tally; the first ever flies its icon to the hub.
void CountKill(Creature& c) {
    const std::string key = std::string(PrefsKey::Keys::GameKill) + c.CreatureName;
    const int count = engine::Prefs::GetInt(key, 0);
    engine::Prefs::SetInt(key, count + 1);
    if (count == 0)
        SpawnManager::Instance->SpawnPickEffect(std::string(UIMainScene::Pulse::Dino), c.Object().Position());
}

void PayKillReward(Creature& c) {
    PayExperienceAndCoins(c);
    SpawnManager::Instance->SpawnUI(std::string(SpawnManager::Kinds::Kill), kKillHeader, RewardText(c), "",
                                    "");
    SpawnManager::Instance->SpawnInventoryItems(c.MaxHealth);
    if (auto* sender = c.GetComponent<platform::quests::QuestMessageSender>())
        sender->SendToMessageSystem(kKillMessage);
    CountKill(c);
}

// Takes one entry of `object` out of `list`, if it has one.
void RemoveOne(std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject& object) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == &object; });
    if (it != list.end()) list.erase(it);
}

} // namespace

void Creature::UpdateHelath() {
    if (Health > 0.0f) {
        if (loop < kLastLoop) {
            ++loop;
            return;
        }
        if (!IsFollower) DriftNeeds(*this, anm->GetInteger(AnimatorParameters::Move) != 0, main->HaveWater);
        if (Food == 0.0f || Stamina == 0.0f || Water == 0.0f) {
            // Starving, exhausted or parched: a wild creature wastes away; the
            // player's creature and followers neither lose nor regain health.
            if (!IsPlayer && !IsFollower) AddHealth(*this, -kRegeneration);
        } else {
            AddHealth(*this, kRegeneration);
        }
        loop = 0;
        return;
    }

    // Dead: the one-time handling, then the corpse countdown.
    if (IsFirstDead) {
        IsFirstDead = false;
        if (IsPlayer) {
            UIMainScene::Instance->GameOver();
        } else if (!IsFollower) {
            main->deadList.emplace_back(&Object());
            if (IsPlayerAttack) PayKillReward(*this);
            platform::hud_nav::HudNavigationElement::SetPivotActive(Object(), false);
            FollowBlood->Hide();
        }
    }
    Water = 0.0f;
    Food = 0.0f;
    Stamina = 0.0f;
    behavior = kDeadBehavior;

    if (main->TimeAfterDead == 0) return;
    const float end = -static_cast<float>(main->TimeAfterDead);
    if (behaviorCount > 0.0f) {
        behaviorCount = 0.0f;
        return;
    }
    // A count already past the end (left from another life or another scene's
    // corpse time) ends the countdown too, instead of counting down for ever.
    if (behaviorCount > end) {
        behaviorCount -= 1.0f;
        return;
    }
    RemovePlayer();
}

void Creature::PayCloseReward() {
    IsClosed = true;
    PayExperienceAndCoins(*this);
    SpawnManager::Instance->SpawnUI(std::string(SpawnManager::Kinds::Close), SpawnManager::kCloseHeader,
                                    RewardText(*this), "", "");
    SpawnManager::Instance->SpawnInventoryItems(MaxHealth);
    auto* sender = GetComponent<platform::quests::QuestMessageSender>();
    if (sender && sender->MessageCount() >= 2) sender->SendToMessageSystem(kCloseMessage);
    CountKill(*this);
}

void Creature::SetBlood() {
    if (IsPlayer) {
        if (main->environmentState == Manager::EnvironmentState::GameScene)
            UIMainScene::Instance->UpdateData(std::string(UIMainScene::Data::Health), Health, MaxHealth);
        Player::Instance->Health = Health;
        return;
    }
    if (IsFollower) return;
    // The bar is left alone while health lies within 1 of its maximum without equalling it.
    const float gap = MaxHealth - Health;
    if ((gap == 0.0f || gap > 1.0f || gap < -1.0f) && FollowBlood) {
        Health = engine::Mathf::Clamp(Health, 0.0f, MaxHealth);
        FollowBlood->SetBloodProgress(Health / MaxHealth);
    }
}

void Creature::RemovePlayer() {
    RemoveOne(main->creaturesList, Object());
    if (IsPlayer) return;
    RemoveOne(main->deadList, Object());
    if (IsSpawned)
        SpawnManager::Instance->DespawnCall(&Object());
    else
        engine::Destroy(&Object());
}

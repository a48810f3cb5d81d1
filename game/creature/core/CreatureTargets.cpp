// The custom-target list of the AI (TargetEditor): the spawner resets it when
// it places a creature, family members get the player as a friend to follow,
// and a creature the player's creature hits (or a flyer the spawner places)
// gets the player as its enemy.
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"

namespace {
// Range of a friend entry: in effect everywhere.
constexpr int kFriendRange = 5000;
} // namespace

void Creature::ResetTarget() {
    if (IsPlayer) return;
    TargetEditor.clear();
}

void Creature::AddFriend(engine::SceneObject* obj) {
    TargetEditor.emplace_back(obj, TargetType::Friend, kFriendRange);
}

void Creature::AddPlayerToTarget() {
    if (!TargetEditor.empty()) return;
    TargetEditor.emplace_back(&Player::Instance->Object(), TargetType::Enemy, AttackRange);
}

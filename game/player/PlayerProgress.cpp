// The player's progression. Every operation here waits for the player record
// (equipment bonuses, experience and level-ups, mana, healing and recovery)
// and, until then, only records its call.
#include "engine/core/NumberText.h"
#include "game/core/SeamLog.h"
#include "game/player/Player.h"

// Waits for the start-up: stored level, experience and mana, the HUD, the recovery tick.
void Player::Start() {
    SeamLog::Record("Player.Start");
}
void Player::RefreshEquip() {
    SeamLog::Record("Player.RefreshEquip");
}
void Player::AddLevelExp(float value) {
    SeamLog::Record("Player.AddLevelExp", engine::FormatFloat(value));
}
void Player::AddLevel() {
    SeamLog::Record("Player.AddLevel");
}
void Player::AddSkillExp(float value) {
    SeamLog::Record("Player.AddSkillExp", engine::FormatFloat(value));
}
void Player::AddMana(float value) {
    SeamLog::Record("Player.AddMana", engine::FormatFloat(value));
}
void Player::AddBlood(float usage) {
    SeamLog::Record("Player.AddBlood", engine::FormatFloat(usage));
}
void Player::Recover() {
    SeamLog::Record("Player.Recover");
}

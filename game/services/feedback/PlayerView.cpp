#include "game/services/feedback/PlayerView.h"

// The player's record (Player::player, Player::Instance with its
// SpawnForwardLength and its PlayerCreature's IsInWater) is not part of the
// game yet: until it is, there is no player object, drops land 10 units ahead
// and the player's creature is on land.
engine::SceneObject* PlayerView::PlayerObject() {
    return nullptr;
}

float PlayerView::SpawnForwardLength() {
    return 10.0f;
}

bool PlayerView::PlayerInWater() {
    return false;
}

#pragma once

namespace engine {
class SceneObject;
}

// The few facts of the player's record that the world feedback reads: the
// player's object (drops land in front of it, bars fade with the distance to
// it), how far ahead a drop lands, and whether the player's creature is in the
// water (a drop is then not dropped to the ground).
class PlayerView {
public:
    // The player's object (Player::player), or null.
    static engine::SceneObject* PlayerObject();
    // Player::Instance's SpawnForwardLength.
    static float SpawnForwardLength();
    // The IsInWater flag of Player::Instance's PlayerCreature.
    static bool PlayerInWater();
};

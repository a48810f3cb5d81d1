#pragma once

#include "engine/scene/Component.h"

// A child creature that follows the player and grows with the player's
// experience; it sits beside the child's Creature.
//
// Seam: the operations only record their calls (SeamLog) until the family
// (children's levels, experience and growth) is built.
class Child : public engine::Component {
    ENGINE_TYPE(Child, engine::Component)
public:
    // Experience shared from the player's record.
    void AddLevelExp(float value);
    // Sets the child's scale for its level, then the creature's ResetSize.
    void SetBodySize();

    static void Reflect(engine::TypeBuilder<Child>& t);
};

#pragma once

#include "engine/scene/Component.h"

// The stationary ambush creature of the lairs (not a Creature).
//
// Seam: only IsAttacking exists, answering "not attacking" and recording its
// call (SeamLog), until the ambush creature is built.
class Elongata : public engine::Component {
    ENGINE_TYPE(Elongata, engine::Component)
public:
    // The animator's current state on layer 0 carries the tag "Attack".
    bool IsAttacking() const;

    static void Reflect(engine::TypeBuilder<Elongata>& t);
};

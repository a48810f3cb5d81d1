#pragma once

#include "engine/World.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/InputSystem.h"

namespace primeval::testing {

// One finger: down at `from` for a frame, moved by `by` for a frame, lifted for a frame.
inline void TouchDrag(engine::World& world, const engine::Vector2& from, const engine::Vector2& by) {
    engine::InputSystem& input = engine::InputSystem::Current();
    input.TouchDown(0, from);
    world.Step();
    input.TouchMove(0, from + by);
    world.Step();
    input.TouchUp(0);
    world.Step();
}

} // namespace primeval::testing

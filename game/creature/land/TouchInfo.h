#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/scene/FieldTraits.h"

// The record of one camera touch a player-driven controller tracks: where the
// touch was last seen and the phase last written for it (the touch look writes
// moved and ended). Two per controller, made by its constructor.
struct TouchInfo {
    ENGINE_STRUCT(TouchInfo)
    engine::Vector2 position;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    static void Reflect(engine::TypeBuilder<TouchInfo>& t);
};

namespace engine {
template <>
struct EnumNames<TouchPhase> {
    static constexpr std::pair<const char*, TouchPhase> values[] = {
        {"Began", TouchPhase::Began},         {"Moved", TouchPhase::Moved},
        {"Stationary", TouchPhase::Stationary}, {"Ended", TouchPhase::Ended},
        {"Canceled", TouchPhase::Canceled},
    };
};
} // namespace engine

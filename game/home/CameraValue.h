#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/FieldTraits.h"

#include <array>

namespace Home {

// One orbit of the home's free-look rig: its height and radius.
struct OrbitValue {
    ENGINE_STRUCT(OrbitValue)
    float h = 0.0f;
    float r = 0.0f;
    static void Reflect(engine::TypeBuilder<OrbitValue>& t);
};

// The home's two camera set-ups, the normal view and build mode, as a data
// asset: the three orbits (top, middle, bottom) and the aim offsets of the
// three rigs.
//   {"asset": "Home::CameraValue", "CommonOrbit": [{"h": 4.5, "r": 1.75}, ...],
//    "CommonOffset": [[0, 1, 0], ...], "BuildOrbit": [...], "BuildOffset": [...]}
class CameraValue : public engine::Asset {
    ENGINE_TYPE(CameraValue, engine::Asset)
public:
    std::array<OrbitValue, 3> CommonOrbit{};
    std::array<OrbitValue, 3> BuildOrbit{};
    std::array<engine::Vector3, 3> CommonOffset{};
    std::array<engine::Vector3, 3> BuildOffset{};

    static void Reflect(engine::TypeBuilder<CameraValue>& t);
};

} // namespace Home

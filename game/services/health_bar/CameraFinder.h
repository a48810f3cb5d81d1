#pragma once

#include "engine/scene/FieldTraits.h"

#include <string>

namespace engine {
class Camera;
}

// How an overhead bar finds its reference camera: the first camera in the
// scene, the camera on the object at a path, or on the first object with a tag.
struct CameraFinder {
    ENGINE_STRUCT(CameraFinder)
    enum class Mode { ByType = 0, ByPath = 1, ByTag = 2 };

    Mode mode = Mode::ByType;
    std::string path = "/Main Camera";
    std::string tag = "MainCamera";

    // The camera found, or null.
    engine::Camera* Find() const;

    static void Reflect(engine::TypeBuilder<CameraFinder>& t);
};

template <>
struct engine::EnumNames<CameraFinder::Mode> {
    static constexpr std::pair<const char*, CameraFinder::Mode> values[] = {
        {"ByType", CameraFinder::Mode::ByType},
        {"ByPath", CameraFinder::Mode::ByPath},
        {"ByTag", CameraFinder::Mode::ByTag},
    };
};

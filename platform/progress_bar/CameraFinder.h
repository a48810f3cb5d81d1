#pragma once

#include "engine/scene/FieldTraits.h"

#include <string>
#include <utility>

namespace engine {
class Camera;
}

namespace platform::progress_bar {

// How a camera finder looks: the first camera of the scene; the camera on the
// object at a path ("/Main Camera", from a root object down); or the camera on
// the first object with a tag.
enum class CameraLookup { ByType = 0, ByPath = 1, ByTag = 2 };

// Finds the camera a screen element projects with (the overhead bars' reference camera).
struct CameraFinder {
    ENGINE_STRUCT(CameraFinder)
    static constexpr const char* kDefaultPath = "/Main Camera";
    static constexpr const char* kDefaultTag = "MainCamera";

    CameraLookup lookup = CameraLookup::ByType;
    std::string path = kDefaultPath;
    std::string tag = kDefaultTag;

    // The camera found, or null: only active objects and enabled cameras count.
    engine::Camera* Find() const;
    static void Reflect(engine::TypeBuilder<CameraFinder>& t);
};

} // namespace platform::progress_bar

template <>
struct engine::EnumNames<platform::progress_bar::CameraLookup> {
    using L = platform::progress_bar::CameraLookup;
    static constexpr std::pair<const char*, L> values[] = {
        {"ByType", L::ByType}, {"ByPath", L::ByPath}, {"ByTag", L::ByTag}};
};

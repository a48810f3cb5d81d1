#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Graphic;
class SceneObject;
} // namespace engine

// How the graphic tweens (alpha, colour, blink) find what they drive: the
// object's own graphic, named by kind ("Image", "RawImage" or "Text"), and the
// graphics on the object and on the active objects below it, enabled or not.
class TweenGraphics {
public:
    static constexpr std::string_view kImage = "Image";
    static constexpr std::string_view kRawImage = "RawImage";
    static constexpr std::string_view kText = "Text";

    // The object's graphic of that kind, or null (also for any other kind).
    static engine::Graphic* Own(const engine::SceneObject& object, std::string_view kind);
    // The first found of image, raw image and text on the object; `kind` becomes its
    // kind. Null (and `kind` unchanged) when the object has none.
    static engine::Graphic* FirstFound(const engine::SceneObject& object, std::string& kind);
    // Every image, then every raw image, then every text on the object and below it.
    static std::vector<engine::Graphic*> Below(const engine::SceneObject& object);
};

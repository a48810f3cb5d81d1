/*
 * Looks up the graphics that the tweens drive, by kind on one object or as a list with its
 * children. A tween first lets FirstFound pick the kind, stores that text, and later passes it to
 * Own to reach the same graphic. No state is kept, so each call searches the object again.
 */
#include "game/ui/tween/TweenGraphics.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

engine::Graphic* TweenGraphics::Own(const engine::SceneObject& object, std::string_view kind) {
    if (kind == kImage) return object.GetComponent<engine::Image>();
    if (kind == kRawImage) return object.GetComponent<engine::RawImage>();
    if (kind == kText) return object.GetComponent<engine::Text>();
    return nullptr;
}

// The order decides which graphic counts as the object's own when it has several: an image wins
// over a raw image, and that over a text.
engine::Graphic* TweenGraphics::FirstFound(const engine::SceneObject& object, std::string& kind) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        kind = kImage;
        return image;
    }
    if (auto* raw = object.GetComponent<engine::RawImage>()) {
        kind = kRawImage;
        return raw;
    }
    if (auto* text = object.GetComponent<engine::Text>()) {
        kind = kText;
        return text;
    }
    return nullptr;
}

// The object's own graphics are in the list too, so a caller that also uses Own reaches that
// graphic twice. The pointers are not owned by the caller.
std::vector<engine::Graphic*> TweenGraphics::Below(const engine::SceneObject& object) {
    std::vector<engine::Graphic*> out;
    for (engine::Image* image : object.GetComponentsInChildren<engine::Image>()) out.push_back(image);
    for (engine::RawImage* raw : object.GetComponentsInChildren<engine::RawImage>()) out.push_back(raw);
    for (engine::Text* text : object.GetComponentsInChildren<engine::Text>()) out.push_back(text);
    return out;
}

#pragma once

#include <memory>
#include <string>

namespace engine {
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace engine
class UIDragAndDropable;
class UIShowToolTip;

// How the panels' slot views show an entry: a shown entry has its icon on a
// white image, its tooltip and its drag; an empty entry is a fully transparent
// image without a sprite, with no tooltip and no drag. The amount overlay shows
// only above 1.
struct SlotAppearance {
    static void ShowEmpty(engine::Image& image, UIShowToolTip& tooltip, UIDragAndDropable& drag,
                          engine::SceneObject& amountOverlay);
    static void ShowEntry(engine::Image& image, const std::shared_ptr<engine::Sprite>& icon,
                          UIShowToolTip& tooltip, const std::string& tip, UIDragAndDropable& drag);
    static void ShowAmount(engine::SceneObject& amountOverlay, engine::Text& amountText, int amount);
};

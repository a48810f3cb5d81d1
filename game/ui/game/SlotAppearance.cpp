/*
 * Switches a slot's widgets between the empty and the filled look. The same widgets can go from
 * one to the other, so each state resets what the other changed. ShowEntry leaves the amount
 * overlay alone: a filled slot needs ShowAmount too, or the overlay stays hidden after ShowEmpty.
 */
#include "game/ui/game/SlotAppearance.h"

#include "engine/core/NumberText.h"
#include "engine/core/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/game/UIDragAndDropable.h"
#include "game/ui/game/UIShowToolTip.h"

void SlotAppearance::ShowEmpty(engine::Image& image, UIShowToolTip& tooltip, UIDragAndDropable& drag,
                               engine::SceneObject& amountOverlay) {
    image.SetColor(engine::Color::Clear());
    image.SetSprite(nullptr);
    tooltip.SetEnabled(false);
    // Only dragging is turned off; dropable is untouched, so an empty slot can still receive a
    // drop.
    drag.dragable = false;
    amountOverlay.SetActive(false);
}

void SlotAppearance::ShowEntry(engine::Image& image, const std::shared_ptr<engine::Sprite>& icon,
                               UIShowToolTip& tooltip, const std::string& tip, UIDragAndDropable& drag) {
    tooltip.SetEnabled(true);
    tooltip.text = tip;
    drag.dragable = true;
    image.SetColor(engine::Color::White());
    image.SetSprite(icon);
}

void SlotAppearance::ShowAmount(engine::SceneObject& amountOverlay, engine::Text& amountText, int amount) {
    // An amount of 1 hides the overlay and 2 shows it; the text is written either way.
    amountOverlay.SetActive(amount > 1);
    amountText.SetText(engine::FormatInt(amount));
}

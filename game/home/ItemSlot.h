#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/UISlot.h"

#include <memory>
#include <string>

namespace platform::building {
class Piece;
}

namespace Home {

// One slot of the catalogue's piece list: a building piece's icon, name and
// stock. A click on a piece in stock selects the slot and starts placing the
// piece; a click with no stock opens the purchase of pieces instead.
class ItemSlot : public UISlot {
    ENGINE_TYPE(ItemSlot, UISlot)
public:
    static constexpr const char* kGain = "Gain";

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> highlight;
    engine::Ref<engine::Text> value; // the stock
    engine::Ref<engine::Text> title; // the piece's name, shown while selected
    int quantity = 0;
    engine::Ref<engine::Animator> animator;
    engine::Ref<platform::building::Piece> item;

    void Start() override;
    void SelectSlot() override;
    void UnselectSlot() override;
    void ClickSlot() override;

    // Shows a piece with its stock (or, with none, an empty slot) and activates the slot.
    void SetSlot(platform::building::Piece* itemValue, int quantity, bool selected);
    // Shows a sprite and a text with a quantity (shown above 1) and activates the slot.
    void SetSlotCustom(std::shared_ptr<engine::Sprite> sprite, const std::string& title, int quantity,
                       bool selected);
    void RefreshQuantity(int number);
    platform::building::Piece* GetPiece() const { return item.Get(); }
    void ShowTitle();
    void AnimateGain();

    static void Reflect(engine::TypeBuilder<ItemSlot>& t);

private:
    void SetTitle(const std::string& text, bool shown);
    void SetQuantity(int number);
};

} // namespace Home

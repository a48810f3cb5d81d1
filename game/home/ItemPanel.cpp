/*
 * Shows one building category at a time by reusing a fixed set of slots. Show takes the pieces
 * from the build manager and their stock from UIHomeScene, and each ItemSlot draws itself.
 * ItemSlot calls CancelSelection before it selects itself, which keeps one slot selected.
 */
#include "game/home/ItemPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/home/UIHomeScene.h"
#include "platform/building/BuildManager.h"
#include "platform/building/Piece.h"

#include <string>

namespace Home {

ENGINE_REGISTER_NAMED(ItemPanel, "Home::ItemPanel")

void ItemPanel::Reflect(engine::TypeBuilder<ItemPanel>& t) {
    t.Field("ItemList", &ItemPanel::ItemList);
    t.Field("buildManager", &ItemPanel::buildManager);
    t.Method("CancelSelection", &ItemPanel::CancelSelection);
}

void ItemPanel::Show(const engine::AssetRef<GroupData>& data) {
    const GroupData& group = engine::Require(data.get(), "category");
    // Slots are hidden first because SetSlot activates just the ones it fills; otherwise slots
    // left from a larger category would stay visible.
    for (const engine::Ref<ItemSlot>& slot : ItemList)
        if (slot && slot->Object().ActiveSelf()) slot->Object().SetActive(false);
    std::size_t next = 0;
    int left = 0;
    for (platform::building::Piece* piece : engine::Require(buildManager.Get(), "build manager").Pieces()) {
        if (piece->Category() != group.group_id) continue;
        if (next < ItemList.size()) {
            ItemSlot* slot = ItemList[next++].Get();
            engine::Require(slot, "piece slot").SetSlot(piece, UIHomeScene::PieceStock(piece->Id()), false);
        } else {
            // Counting goes on past the last slot so the error can give the full number: 8 pieces
            // in 6 slots end with next at 6 and left at 2.
            ++left;
        }
    }
    if (left > 0)
        engine::Log::Error("ItemPanel: the category \"" + group.group_id + "\" has " +
                           std::to_string(next + left) + " pieces but the list has " +
                           std::to_string(ItemList.size()) + " slots; " + std::to_string(left) +
                           " are not shown");
}

void ItemPanel::CancelSelection() {
    for (const engine::Ref<ItemSlot>& slot : ItemList)
        if (slot && slot->Object().ActiveSelf()) slot->UnselectSlot();
}

} // namespace Home

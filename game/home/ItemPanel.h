#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "game/home/GroupData.h"
#include "game/home/ItemSlot.h"

#include <vector>

namespace platform::building {
class BuildManager;
}

namespace Home {

// Build mode's piece list: a fixed list of slots filled, each time a category
// opens, with the build manager's pieces of that category in catalogue order
// and their stocks.
class ItemPanel : public engine::Component {
    ENGINE_TYPE(ItemPanel, engine::Component)
public:
    std::vector<engine::Ref<ItemSlot>> ItemList;
    engine::Ref<platform::building::BuildManager> buildManager;

    // Hides every slot, then fills one slot per piece of the group's category.
    // A category with more pieces than there are slots shows the slots there
    // are and logs an error naming the category.
    void Show(const engine::AssetRef<GroupData>& data);
    // Unselects every slot present and active.
    void CancelSelection();

    static void Reflect(engine::TypeBuilder<ItemPanel>& t);
};

} // namespace Home

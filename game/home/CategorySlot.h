#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/home/GroupData.h"
#include "game/home/UISlot.h"

#include <string_view>

namespace Home {

// One slot of the catalogue's category bar. Selecting it opens its group's
// pieces; the "Tree" and "Coral" slots select themselves at start and every
// time they are enabled again, so entering build mode opens that category.
class CategorySlot : public UISlot {
    ENGINE_TYPE(CategorySlot, UISlot)
public:
    engine::AssetRef<GroupData> group;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> highlight;
    bool IsInit = false;

    // The categories that open by themselves.
    static bool OpensItself(std::string_view groupId) { return groupId == "Tree" || groupId == "Coral"; }

    void Start() override;
    void OnEnable() override;
    void SelectSlot() override;
    void UnselectSlot() override;
    // Unselects the bar's slots, then selects this one.
    void ClickSlot() override;
    // Takes the group and its icon and shows the slot.
    void SetSlot(const engine::AssetRef<GroupData>& group);

    static void Reflect(engine::TypeBuilder<CategorySlot>& t);

private:
    void TakeIcon();
    bool OpensItself() const { return group && OpensItself(group->group_id); }
};

} // namespace Home

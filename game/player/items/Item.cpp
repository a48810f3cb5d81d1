/*
 * An item carries only its texts and looks its definition up by name for everything else, so the
 * values follow the definition and each accessor throws when there is none.
 */
#include "game/player/items/Item.h"

#include "engine/core/Error.h"
#include "game/player/items/ScriptableItem.h"

Item::Item(const ScriptableItem& data) : name(data.Name()), term_Name(data.toolTip_Term_Name) {}

const std::string& Item::Name() const {
    // The result is a reference, so the empty text has to be a static that outlives the call.
    static const std::string kNone;
    return name ? *name : kNone;
}

const ScriptableItem& Item::data() const {
    // An absent name skips the lookup and ends in the same error as an unknown one.
    if (name)
        if (const ScriptableItem* found = ScriptableItem::Find(*name)) return *found;
    throw engine::NotFoundError("There is no ScriptableItem with name=" + Name() +
                                ". Make sure that all ScriptableItems are in the Resources folder so they "
                                "are loaded properly.");
}

int Item::maxStack() const {
    return data().maxStack;
}
int Item::buyPrice() const {
    return data().buyPrice;
}
long long Item::sellPrice() const {
    return data().sellPrice;
}
bool Item::sellable() const {
    return data().sellable;
}
const std::shared_ptr<engine::Sprite>& Item::image() const {
    return data().image;
}
std::string Item::ToolTip() const {
    return data().ToolTip();
}

/*
 * Extends the item definition with the fields and tooltip placeholders of a usable item. ToolTip
 * takes the text already filled by the base class and replaces two more placeholders in it.
 */
#include "game/player/items/UsableItem.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "platform/localisation/LocalizationManager.h"

ENGINE_REGISTER(UsableItem)

void UsableItem::Reflect(engine::TypeBuilder<UsableItem>& t) {
    t.Field("keepUsingWhileButtonDown", &UsableItem::keepUsingWhileButtonDown);
    t.Field("successfulUseSound", &UsableItem::successfulUseSound);
    t.Field("failedUseSound", &UsableItem::failedUseSound);
    t.Field("emptySound", &UsableItem::emptySound);
    t.Field("cooldown", &UsableItem::cooldown);
    t.Field("shoulderLookAtWhileHolding", &UsableItem::shoulderLookAtWhileHolding);
}

std::string UsableItem::ToolTip() const {
    std::string tip = ScriptableItem::ToolTip();
    tip = Extensions::ReplaceAll(std::move(tip), "{COOLDOWN}", engine::FormatFloat(cooldown));
    // "{Amount}" becomes a translated label and not a number, since a definition holds no count of
    // its own.
    return Extensions::ReplaceAll(std::move(tip), "{Amount}",
                                  platform::localisation::LocalizationManager::GetTranslation("Item_Amount"));
}

/*
 * Lets a potion be used from the inventory or from a worn slot through one shared routine, which
 * applies the effect and then takes a unit. Both CanUse overloads always agree, so testing for an
 * empty slot is left to PlayerInventory::UseItem and PlayerEquipment::Update. The effect goes to
 * Player::Instance or, for Revival, to a flag in PrefsKey.
 */
#include "game/player/items/PotionItem.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerEquipment.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(PotionItem)

void PotionItem::Reflect(engine::TypeBuilder<PotionItem>& t) {
    t.Field("usageValue", &PotionItem::usageValue);
    t.Field("CurrentType", &PotionItem::CurrentType);
}

std::string PotionItem::ToolTip() const {
    return Extensions::ReplaceAll(UsableItem::ToolTip(), "{USAGEVALUE}", engine::FormatFloat(usageValue));
}

Usability PotionItem::CanUse(PlayerInventory&, int) const {
    return Usability::Usable;
}

Usability PotionItem::CanUse(PlayerEquipment&, int, const engine::Vector3&) const {
    return Usability::Usable;
}

namespace {
// The effect, then one unit less in the container's slot.
template <class Container>
void UseFrom(const PotionItem& potion, Container& container, int index) {
    potion.ApplyEffects(container.Object());
    // Copied after the effect has run, then written back. Using the last unit takes the amount
    // from 1 to 0; the item stays, but the slot counts as empty.
    ItemSlot slot = container.slots.at(index);
    slot.DecreaseAmount(1);
    container.slots.at(index) = slot;
}
} // namespace

void PotionItem::Use(PlayerInventory& inventory, int inventoryIndex) const {
    UseFrom(*this, inventory, inventoryIndex);
}

void PotionItem::Use(PlayerEquipment& equipment, int hotbarIndex, const engine::Vector3&) const {
    UseFrom(*this, equipment, hotbarIndex);
}

void PotionItem::ApplyEffects(engine::SceneObject&) const {
    AudioManager::Instance->PlaySound(successfulUseSound);
    switch (CurrentType) {
    case UsageType::Health:
        Player::Instance->AddBlood(usageValue);
        break;
    case UsageType::Mana:
        Player::Instance->AddMana(usageValue);
        break;
    case UsageType::Revival:
        // Only raises the flag; usageValue plays no part.
        PrefsKey::HaveUseRevival = true;
        break;
    case UsageType::SkillExperience:
        Player::Instance->AddSkillExp(usageValue);
        break;
    case UsageType::LevelExperience:
        Player::Instance->AddLevelExp(usageValue);
        break;
    case UsageType::Box:
        // Nothing happens beyond the sound, yet UseFrom still takes the unit.
        break;
    }
}

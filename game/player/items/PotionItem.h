#pragma once

#include "engine/scene/FieldTraits.h"
#include "game/player/items/UsableItem.h"

#include <cstdint>
#include <utility>

namespace engine {
class SceneObject;
}

// A consumable: always usable; a use applies its effect to the scene's player
// record and takes one unit from the slot.
class PotionItem : public UsableItem {
    ENGINE_TYPE(PotionItem, UsableItem)
public:
    enum class UsageType : std::int32_t {
        Health = 0,
        Mana = 1,
        Revival = 2,
        SkillExperience = 3,
        LevelExperience = 4,
        Box = 5
    };

    // What the effect gives.
    float usageValue = 0.0f;
    UsageType CurrentType = UsageType::Health;

    std::string ToolTip() const override;
    Usability CanUse(PlayerInventory& inventory, int inventoryIndex) const override;
    Usability CanUse(PlayerEquipment& equipment, int hotbarIndex, const engine::Vector3& lookAt) const override;
    void Use(PlayerInventory& inventory, int inventoryIndex) const override;
    void Use(PlayerEquipment& equipment, int hotbarIndex, const engine::Vector3& lookAt) const override;
    // Plays the use sound, then the effect of CurrentType on Player::Instance
    // (the object passed in is not consulted).
    void ApplyEffects(engine::SceneObject& player) const;

    static void Reflect(engine::TypeBuilder<PotionItem>& t);
};

namespace engine {
template <>
struct EnumNames<PotionItem::UsageType> {
    static constexpr std::pair<const char*, PotionItem::UsageType> values[] = {
        {"Health", PotionItem::UsageType::Health},
        {"Mana", PotionItem::UsageType::Mana},
        {"Revival", PotionItem::UsageType::Revival},
        {"SkillExperience", PotionItem::UsageType::SkillExperience},
        {"LevelExperience", PotionItem::UsageType::LevelExperience},
        {"Box", PotionItem::UsageType::Box},
    };
};
} // namespace engine

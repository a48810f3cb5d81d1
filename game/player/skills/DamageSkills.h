#pragma once

#include "engine/scene/Asset.h"
#include "game/player/skills/ScriptableSkill.h"

// Skills whose effect damages creatures: the damage grows with the level.
class DamageSkill : public ScriptableSkill {
    ENGINE_TYPE(DamageSkill, ScriptableSkill)
public:
    LevelBasedInt damage{1, 0};

    // Also puts in "{DAMAGE}".
    std::string ToolTip(int level, bool showRequirements) override;
    static void Reflect(engine::TypeBuilder<DamageSkill>& t);
};

// Spawns a damaging projectile at the caster, turned by `localRotation`
// (degrees), carrying this level's damage and cast range.
class CommonSkill : public DamageSkill {
    ENGINE_TYPE(CommonSkill, DamageSkill)
public:
    engine::AssetRef<engine::Template> skillPreab;
    engine::Vector3 localPosition;
    engine::Vector3 localRotation;

    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<CommonSkill>& t);
};

// Spawns ice arrows at the caster, unrotated, carrying this level's damage
// (their range stays as the template has it).
class IceArrowsSkill : public DamageSkill {
    ENGINE_TYPE(IceArrowsSkill, DamageSkill)
public:
    engine::AssetRef<engine::Template> iceArrows; // its root carries a SkillDamage
    engine::Vector3 localPosition;

    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<IceArrowsSkill>& t);
};

// Spawns a freezing area at the caster that reaches `frozenRange` and lasts
// this level's release time.
class FrozenSkill : public DamageSkill {
    ENGINE_TYPE(FrozenSkill, DamageSkill)
public:
    engine::AssetRef<engine::Template> frozen; // its root carries a Frozen
    float frozenRange = 15.0f;

    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<FrozenSkill>& t);
};

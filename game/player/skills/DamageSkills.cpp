/*
 * Turns the cast of a damage skill into an object spawned from a template at the caster. Each
 * Apply warns and stops when its template is unset; otherwise it creates the object and writes the
 * skill's values into a component on it. These classes take no health themselves, and their Apply
 * methods ignore the look-at point.
 */
#include "game/player/skills/DamageSkills.h"

#include "engine/core/NumberText.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/skills/Frozen.h"
#include "game/player/skills/SkillDamage.h"
#include "platform/vfx/EffectSettings.h"

ENGINE_REGISTER(DamageSkill)
ENGINE_REGISTER(CommonSkill)
ENGINE_REGISTER(IceArrowsSkill)
ENGINE_REGISTER(FrozenSkill)

namespace {
// Shared by the three Apply methods, so a missing freeze area is reported under this word too.
constexpr const char* kMissingProjectile = "projectile";
} // namespace

void DamageSkill::Reflect(engine::TypeBuilder<DamageSkill>& t) {
    t.Field("damage", &DamageSkill::damage);
}
void CommonSkill::Reflect(engine::TypeBuilder<CommonSkill>& t) {
    t.Field("skillPreab", &CommonSkill::skillPreab);
    t.Field("localPosition", &CommonSkill::localPosition);
    t.Field("localRotation", &CommonSkill::localRotation);
}
void IceArrowsSkill::Reflect(engine::TypeBuilder<IceArrowsSkill>& t) {
    t.Field("iceArrows", &IceArrowsSkill::iceArrows);
    t.Field("localPosition", &IceArrowsSkill::localPosition);
}
void FrozenSkill::Reflect(engine::TypeBuilder<FrozenSkill>& t) {
    t.Field("frozen", &FrozenSkill::frozen);
    t.Field("frozenRange", &FrozenSkill::frozenRange);
}

std::string DamageSkill::ToolTip(int level, bool showRequirements) {
    std::string tip = ScriptableSkill::ToolTip(level, showRequirements);
    tip = Extensions::ReplaceAll(std::move(tip), "{DAMAGE}", engine::FormatInt(damage.Get(level)));
    return tip;
}

void CommonSkill::Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3&) {
    // WarnMissing returns nothing, so this warns and leaves in one statement.
    if (!skillPreab) return WarnMissing(kMissingProjectile);
    // The offset is added in world axes: a caster at (10, 0, 5) with offset (0, 1, 2) spawns at
    // (10, 1, 7) whichever way it faces. The rotation does not take in the caster's either.
    engine::SceneObject* projectile =
        engine::Instantiate(*skillPreab, caster.Position() + localPosition,
                            engine::Quaternion::Euler(localRotation.x, localRotation.y, localRotation.z));
    // Optional here, unlike for the ice arrows: a projectile without a SkillDamage still appears,
    // but carries no damage or range from the skill.
    if (SkillDamage* hit = projectile->GetComponent<SkillDamage>()) {
        hit->damage = damage.Get(skillLevel);
        hit->range = castRange.Get(skillLevel);
    }
}

void IceArrowsSkill::Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3&) {
    if (!iceArrows) return WarnMissing(kMissingProjectile);
    engine::SceneObject* arrows =
        engine::Instantiate(*iceArrows, caster.Position() + localPosition, engine::Quaternion::Identity());
    engine::Require(arrows->GetComponent<SkillDamage>(), "SkillDamage on the ice arrows").damage =
        damage.Get(skillLevel);
}

void FrozenSkill::Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3&) {
    if (!frozen) return WarnMissing(kMissingProjectile);
    engine::SceneObject* area =
        engine::Instantiate(*frozen, caster.Position(), engine::Quaternion::Identity());
    Frozen& freeze = engine::Require(area->GetComponent<Frozen>(), "Frozen on the freeze area");
    freeze.caster = &caster;
    // The duration follows the level through releaseTime, while the radius set below is the same
    // at every level, 15 by default.
    freeze.destroyAfter = releaseTime.Get(skillLevel);
    engine::Require(freeze.effectSetting.Get(), "the freeze area's effect settings")
        .SetEffectRadius(frozenRange);
}

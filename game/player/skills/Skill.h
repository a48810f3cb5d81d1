#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>

class ScriptableSkill;

// A learned skill as a value: the name of its definition, its level (0: not
// learned) and the game-clock seconds at which its cast and its cooldown end.
// Every value of the definition is read through `data()`, which raises
// NotFoundError when the name has no definition in the run's dictionary.
class Skill {
public:
    std::string name;
    int level = 0;
    float castTimeEnd = 0.0f;
    float cooldownEnd = 0.0f;

    Skill() = default;
    // A new record of the definition: level 1 when it is learned by default,
    // else 0; both timers end now.
    explicit Skill(const ScriptableSkill& data);

    ScriptableSkill& data() const;

    // The definition's values at this level.
    float castTime() const;
    float cooldown() const;
    float castRange() const;
    int manaCosts() const;
    // The definition's fields.
    const std::shared_ptr<engine::Sprite>& image() const;
    bool learnDefault() const;
    bool showCastBar() const;
    int maxLevel() const;
    const ScriptableSkill* predecessor() const;
    int predecessorLevel() const;
    bool requiresWeapon() const;
    // The requirements of the next level.
    int upgradeRequiredLevel() const;
    std::int64_t upgradeRequiredSkillExperience() const;

    float CastTimeRemaining() const;
    float CooldownRemaining() const;
    bool IsCasting() const { return CastTimeRemaining() > 0.0f; }
    bool IsReady() const { return CastTimeRemaining() == 0.0f && CooldownRemaining() == 0.0f; }

    bool CanCast(engine::SceneObject& caster) const;
    void Apply(engine::SceneObject& caster, const engine::Vector3& lookAt) const;
    // The definition's tooltip at this level (at least 1), then what the next
    // level needs ("{Learn}" at level 0, "{Upgrade}" below the maximum, nothing
    // at it), with the block's terms translated.
    std::string ToolTip(bool showRequirements) const;
};

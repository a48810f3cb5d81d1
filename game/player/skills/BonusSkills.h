#pragma once

#include "engine/scene/Asset.h"
#include "game/player/skills/ScriptableSkill.h"

class BuffSkillEffect;

// Skills that carry bonuses. The bonuses show in tooltips and in the value
// accessors of Buff; nothing applies them to the player.
class BonusSkill : public ScriptableSkill {
    ENGINE_TYPE(BonusSkill, ScriptableSkill)
public:
    LevelBasedInt bonusHealthMax;
    LevelBasedInt bonusManaMax;
    LevelBasedInt bonusDamage;
    LevelBasedInt bonusDefense;
    LevelBasedFloat bonusBlockChance;
    LevelBasedFloat bonusCriticalChance;
    LevelBasedFloat bonusHealthPercentPerSecond;
    LevelBasedFloat bonusManaPercentPerSecond;
    LevelBasedFloat bonusSpeed;

    // Also puts in the nine bonuses: the integer ones as they are, the chances
    // and rates as whole percentages (halves to even), the speed with two decimals.
    std::string ToolTip(int level, bool showRequirements) override;
    static void Reflect(engine::TypeBuilder<BonusSkill>& t);
};

// A skill that is only learned: casting it does nothing.
class PassiveSkill : public BonusSkill {
    ENGINE_TYPE(PassiveSkill, BonusSkill)
public:
    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<PassiveSkill>&) {}
};

// A skill that puts a timed buff on the caster, shown by a buff effect object.
class BuffSkill : public BonusSkill {
    ENGINE_TYPE(BuffSkill, BonusSkill)
public:
    LevelBasedFloat buffTime{60.0f, 0.0f};
    engine::AssetRef<engine::Template> effect; // its root carries a BuffSkillEffect

    // Also puts in "{BUFFTIME}".
    std::string ToolTip(int level, bool showRequirements) override;
    // A copy of the effect on `spawnTarget` (a child at local position zero),
    // told its caster, target and this buff's name; null without an effect.
    BuffSkillEffect* SpawnEffect(engine::SceneObject& caster, engine::SceneObject& spawnTarget);
    static void Reflect(engine::TypeBuilder<BuffSkill>& t);

protected:
    // Adds or refreshes this buff in the caster's skill container, when the
    // caster's creature lives; false when it does not.
    bool AddBuffToLivingCaster(engine::SceneObject& caster, int skillLevel);
};

// A buff on the caster with its own effect object for each cast.
class SelfBuffSkill : public BuffSkill {
    ENGINE_TYPE(SelfBuffSkill, BuffSkill)
public:
    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<SelfBuffSkill>&) {}
};

// The shield: one bubble on the caster, whose lifetime each cast restarts at
// this level's buff time.
class ShieldSkill : public BuffSkill {
    ENGINE_TYPE(ShieldSkill, BuffSkill)
public:
    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<ShieldSkill>&) {}
};

/*
 * Fills skill tooltips with bonus values and puts timed buffs on a living caster. The ToolTip
 * overrides chain: each lets its base produce the text and then replaces its own placeholders. A
 * cast of a self buff or a shield first goes through AddBuffToLivingCaster, which stores the buff
 * in the caster's Skills, and a false from it ends the cast before an effect appears. After that a
 * self buff spawns a new effect, while a shield first looks for the bubble it already has.
 */
#include "game/player/skills/BonusSkills.h"

#include "engine/core/NumberText.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/core/Utils.h"
#include "game/creature/core/Creature.h"
#include "game/player/skills/Buff.h"
#include "game/player/skills/BuffSkillEffect.h"
#include "game/player/skills/Skills.h"

#include <cmath>

ENGINE_REGISTER(BonusSkill)
ENGINE_REGISTER(PassiveSkill)
ENGINE_REGISTER(BuffSkill)
ENGINE_REGISTER(SelfBuffSkill)
ENGINE_REGISTER(ShieldSkill)

namespace {
// A chance or rate as a whole percentage, computed in float, halves to even.
std::string Percent(float value) {
    // 0.125 becomes 12.5 and reads 12, while 0.375 becomes 37.5 and reads 38. This relies on the
    // default rounding mode, which nearbyint follows.
    return engine::FormatInt(static_cast<long long>(std::nearbyint(value * 100.0f)));
}
} // namespace

void BonusSkill::Reflect(engine::TypeBuilder<BonusSkill>& t) {
    t.Field("bonusHealthMax", &BonusSkill::bonusHealthMax);
    t.Field("bonusManaMax", &BonusSkill::bonusManaMax);
    t.Field("bonusDamage", &BonusSkill::bonusDamage);
    t.Field("bonusDefense", &BonusSkill::bonusDefense);
    t.Field("bonusBlockChance", &BonusSkill::bonusBlockChance);
    t.Field("bonusCriticalChance", &BonusSkill::bonusCriticalChance);
    t.Field("bonusHealthPercentPerSecond", &BonusSkill::bonusHealthPercentPerSecond);
    t.Field("bonusManaPercentPerSecond", &BonusSkill::bonusManaPercentPerSecond);
    t.Field("bonusSpeed", &BonusSkill::bonusSpeed);
}

void BuffSkill::Reflect(engine::TypeBuilder<BuffSkill>& t) {
    t.Field("buffTime", &BuffSkill::buffTime);
    t.Field("effect", &BuffSkill::effect);
}

std::string BonusSkill::ToolTip(int level, bool showRequirements) {
    std::string tip = ScriptableSkill::ToolTip(level, showRequirements);
    tip = Extensions::ReplaceAll(std::move(tip), "{BONUSHEALTHMAX}",
                                 engine::FormatInt(bonusHealthMax.Get(level)));
    tip =
        Extensions::ReplaceAll(std::move(tip), "{BONUSMANAMAX}", engine::FormatInt(bonusManaMax.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{BONUSDAMAGE}", engine::FormatInt(bonusDamage.Get(level)));
    tip =
        Extensions::ReplaceAll(std::move(tip), "{BONUSDEFENSE}", engine::FormatInt(bonusDefense.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{BONUSBLOCKCHANCE}", Percent(bonusBlockChance.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{BONUSCRITICALCHANCE}",
                                 Percent(bonusCriticalChance.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{BONUSHEALTHPERCENTPERSECOND}",
                                 Percent(bonusHealthPercentPerSecond.Get(level)));
    tip = Extensions::ReplaceAll(std::move(tip), "{BONUSMANAPERCENTPERSECOND}",
                                 Percent(bonusManaPercentPerSecond.Get(level)));
    // The speed is a plain number and not a share: 0.5 reads 0.50 here, where Percent would give
    // 50.
    tip =
        Extensions::ReplaceAll(std::move(tip), "{BONUSSPEED}", engine::FormatFixed(bonusSpeed.Get(level), 2));
    return tip;
}

void PassiveSkill::Apply(engine::SceneObject&, int, const engine::Vector3&) {}

std::string BuffSkill::ToolTip(int level, bool showRequirements) {
    std::string tip = BonusSkill::ToolTip(level, showRequirements);
    tip = Extensions::ReplaceAll(std::move(tip), "{BUFFTIME}",
                                 RPGTool::Utils::PrettySeconds(buffTime.Get(level)));
    return tip;
}

BuffSkillEffect* BuffSkill::SpawnEffect(engine::SceneObject& caster, engine::SceneObject& spawnTarget) {
    // The effect is optional, so callers have to expect null; the buff itself does not depend on
    // it.
    if (!effect) return nullptr;
    engine::SceneObject* spawned =
        engine::Instantiate(*effect, spawnTarget.Position(), engine::Quaternion::Identity());
    spawned->SetParent(&spawnTarget);
    // Set after the parenting, so that zero is meant in the target's frame and the effect sits at
    // the target's origin.
    spawned->SetLocalPosition(engine::Vector3::Zero());
    BuffSkillEffect& bubble =
        engine::Require(spawned->GetComponent<BuffSkillEffect>(), "BuffSkillEffect on the buff effect");
    // BuffSkillEffect::Start needs the caster to switch off collisions with it, and skips that
    // step when none is set.
    bubble.caster = &caster;
    bubble.target = &spawnTarget;
    // FindOn searches by this name. Without it a shield would not recognise its bubble and would
    // spawn another at each cast.
    bubble.buffName = Name();
    return &bubble;
}

bool BuffSkill::AddBuffToLivingCaster(engine::SceneObject& caster, int skillLevel) {
    const Creature& creature = engine::Require(caster.GetComponent<Creature>(), "the caster's Creature");
    // Written as a negated comparison, so a health that is not a number counts as dead too.
    if (!(creature.Health > 0.0f)) return false;
    // The Buff is built here, so its end time counts from this cast.
    engine::Require(caster.GetComponent<Skills>(), "the caster's Skills")
        .AddOrRefreshBuff(Buff(*this, skillLevel));
    return true;
}

void SelfBuffSkill::Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3&) {
    // The effect follows the buff: a dead caster gets neither.
    if (AddBuffToLivingCaster(caster, skillLevel)) SpawnEffect(caster, caster);
}

void ShieldSkill::Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3&) {
    if (!AddBuffToLivingCaster(caster, skillLevel)) return;
    // The shield's own bubble, not another buff's effect that may sit on the caster.
    BuffSkillEffect* bubble = BuffSkillEffect::FindOn(caster, Name());
    if (!bubble) bubble = SpawnEffect(caster, caster);
    // Without an effect template there is no bubble to time, but the buff added above stays.
    if (!bubble) return;
    // Set before RefreshBuff, which hands the value to the timer at once. With a buff time of 60
    // s, a second cast 20 s after the first lets the bubble end 80 s after the first.
    bubble->destroyAfter = buffTime.Get(skillLevel);
    bubble->RefreshBuff();
}

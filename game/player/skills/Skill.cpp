/*
 * Joins a skill record's own state, its name, level and two end times, with the shared definition
 * it names. The accessors look the definition up and evaluate it at the record's level, or at the
 * next level for upgrade requirements. Casting checks the timers first and then asks the
 * definition, and the tooltip extends the definition's text and translates its terms last.
 */
#include "game/player/skills/Skill.h"

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "game/core/Extensions.h"
#include "game/player/skills/ScriptableSkill.h"
#include "platform/localisation/LocalizationManager.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// Never negative: an end of 12.5 at time 10 leaves 2.5, and at time 13 it leaves exactly 0.
// IsReady compares with 0 by equality and relies on that.
float Remaining(float end) {
    const float now = engine::Time::GameTime();
    return now >= end ? 0.0f : end - now;
}

// The learned skill's tooltip terms: each placeholder becomes the translation of its term.
constexpr std::pair<std::string_view, std::string_view> kTerms[] = {
    {"{Damage}", "Skill_Damage"},
    {"{Cooldown}", "Skill_Cooldown"},
    {"{ManaCost}", "Skill_ManaCost"},
    {"{CastRange}", "Skill_CastRange"},
    {"{Upgrade}", "Skill_Upgrade"},
    {"{Learn}", "Skill_Learn"},
    {"{Required Level}", "Skill_RequiredLevel"},
    {"{Required Exp}", "Skill_RequiredExp"},
};

} // namespace

// Both timers end at the current time, so nothing remains on them and a new record is ready at
// once.
Skill::Skill(const ScriptableSkill& data)
    : name(data.Name()), level(data.learnDefault ? 1 : 0), castTimeEnd(engine::Time::GameTime()),
      cooldownEnd(engine::Time::GameTime()) {}

ScriptableSkill& Skill::data() const {
    // Looked up afresh on each call, so the record holds a name and no pointer to the definition.
    return ScriptableSkill::Get(name);
}

float Skill::castTime() const {
    // At level 0 this lies one bonus below the base: a base of 3 with a bonus of 1 gives 2.
    return data().castTime.Get(level);
}
float Skill::cooldown() const {
    return data().cooldown.Get(level);
}
float Skill::castRange() const {
    return data().castRange.Get(level);
}
int Skill::manaCosts() const {
    return data().manaCosts.Get(level);
}
const std::shared_ptr<engine::Sprite>& Skill::image() const {
    return data().image;
}
bool Skill::learnDefault() const {
    return data().learnDefault;
}
bool Skill::showCastBar() const {
    return data().showCastBar;
}
int Skill::maxLevel() const {
    return data().maxLevel;
}
const ScriptableSkill* Skill::predecessor() const {
    // Null when the skill has no predecessor. The pointer is borrowed from the definition, so the
    // caller must not delete it.
    return data().predecessor.get();
}
int Skill::predecessorLevel() const {
    return data().predecessorLevel;
}
bool Skill::requiresWeapon() const {
    return data().requiresWeapon;
}
int Skill::upgradeRequiredLevel() const {
    // An unlearned skill asks for level 1, which is the plain base value. No maximum is applied
    // here, so callers compare the level with maxLevel themselves.
    return data().requiredLevel.Get(level + 1);
}
std::int64_t Skill::upgradeRequiredSkillExperience() const {
    return data().requiredSkillExperience.Get(level + 1);
}

float Skill::CastTimeRemaining() const {
    return Remaining(castTimeEnd);
}
float Skill::CooldownRemaining() const {
    return Remaining(cooldownEnd);
}

bool Skill::CanCast(engine::SceneObject& caster) const {
    // The timers come first, so while one is running the definition is not looked up and cannot
    // raise NotFoundError.
    return IsReady() && data().CanCast(caster, level);
}

void Skill::Apply(engine::SceneObject& caster, const engine::Vector3& lookAt) const {
    data().Apply(caster, level, lookAt);
}

std::string Skill::ToolTip(bool showRequirements) const {
    ScriptableSkill& definition = data();
    // An unlearned skill is described with its level 1 values, because level 0 would show numbers
    // below the base.
    std::string tip = definition.ToolTip(std::max(level, 1), showRequirements);
    // With a maxLevel of 3, level 2 gets the upgrade block with level 3's requirements and level 3
    // gets none. Level 0 gets the learn block whatever the maximum is.
    if (level == 0 || (level > 0 && level < definition.maxLevel)) {
        tip += std::string(level == 0 ? "\n<i>{Learn}:</i>\n" : "\n<i>{Upgrade}:</i>\n") +
               "<i>  {Required Level}: " + engine::FormatInt(upgradeRequiredLevel()) +
               "</i>\n<i>  {Required Exp}: " + engine::FormatInt(upgradeRequiredSkillExperience()) + "</i>\n";
    }
    // Translation has to come after the block is appended, because that block brings in
    // placeholders of its own, such as {Required Level}. Terms written in the definition's
    // template are translated in the same pass.
    for (const auto& [placeholder, term] : kTerms)
        tip = Extensions::ReplaceAll(std::move(tip), placeholder,
                                     platform::localisation::LocalizationManager::GetTranslation(term));
    return tip;
}

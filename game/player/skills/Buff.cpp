/*
 * Keeps a buff as name, level and end time, and reads its other values from the skill definition
 * when asked. Those accessors go through data(), which looks the definition up by name at each
 * call, so a Buff holds no pointer to it. BuffTimeRemaining needs only the stored end time and
 * works without a lookup.
 */
#include "game/player/skills/Buff.h"

#include "engine/core/Error.h"
#include "engine/core/Time.h"
#include "game/player/skills/BonusSkills.h"

// The end is a fixed point on the game clock: built at second 100 with a buff time of 60, it is
// 160.
Buff::Buff(const BuffSkill& data, int level_)
    : name(data.Name()), level(level_), buffTimeEnd(engine::Time::GameTime() + data.buffTime.Get(level_)) {}

BuffSkill& Buff::data() const {
    // The cast gives null when the name belongs to a skill of another kind, and that raises the
    // error below.
    BuffSkill* buff = dynamic_cast<BuffSkill*>(&ScriptableSkill::Get(name));
    if (!buff) throw engine::NotFoundError("The ScriptableSkill " + name + " of a buff is not a BuffSkill");
    return *buff;
}

const std::shared_ptr<engine::Sprite>& Buff::image() const {
    return data().image;
}
int Buff::maxLevel() const {
    return data().maxLevel;
}
float Buff::buffTime() const {
    return data().buffTime.Get(level);
}
int Buff::bonusHealthMax() const {
    return data().bonusHealthMax.Get(level);
}
int Buff::bonusManaMax() const {
    return data().bonusManaMax.Get(level);
}
int Buff::bonusDamage() const {
    return data().bonusDamage.Get(level);
}
int Buff::bonusDefense() const {
    return data().bonusDefense.Get(level);
}
float Buff::bonusBlockChance() const {
    return data().bonusBlockChance.Get(level);
}
float Buff::bonusCriticalChance() const {
    return data().bonusCriticalChance.Get(level);
}
float Buff::bonusHealthPercentPerSecond() const {
    return data().bonusHealthPercentPerSecond.Get(level);
}
float Buff::bonusManaPercentPerSecond() const {
    return data().bonusManaPercentPerSecond.Get(level);
}
float Buff::bonusSpeed() const {
    return data().bonusSpeed.Get(level);
}

std::string Buff::ToolTip() const {
    return data().ToolTip(level, false);
}

float Buff::BuffTimeRemaining() const {
    // Read once, so the test and the subtraction use the same moment. With an end at 160, second
    // 150 gives 10 and second 170 gives 0.
    const float now = engine::Time::GameTime();
    return now >= buffTimeEnd ? 0.0f : buffTimeEnd - now;
}

// The skill records of the player's skill container ("PlayerSkill" + index).
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "game/player/save/StoredRecord.h"
#include "game/player/skills/PlayerSkills.h"

#include <algorithm>

namespace {
std::string SkillKey(std::size_t index) {
    return std::string(PrefsKey::Keys::PlayerSkill) + std::to_string(index);
}
} // namespace

void PrefsKey::SaveSkills(const PlayerSkills& skills) {
    const float now = engine::Time::GameTime();
    for (std::size_t i = 0; i < skills.skills.size(); ++i) {
        const Skill& skill = skills.skills[i];
        engine::Prefs::SetString(
            SkillKey(i), skill.level < 1 ? std::string()
                                         : StoredRecord::SkillText({skill.name, skill.level,
                                                                    now + skill.CastTimeRemaining(),
                                                                    now + skill.CooldownRemaining()}));
    }
}

void PrefsKey::LoadSkills(PlayerSkills& skills) {
    for (std::size_t i = 0; i < skills.skills.size(); ++i) {
        const std::string key = SkillKey(i);
        const std::string text = engine::Prefs::GetString(key, "");
        if (text.empty()) continue;
        const std::optional<StoredRecord::Skill> stored = StoredRecord::ParseSkill(text);
        if (!stored) {
            engine::Log::Error("PrefsKey: the stored " + key + " '" + text +
                               "' is not a skill record; it is left out");
            continue;
        }
        const int index = skills.GetSkillIndexByName(stored->skillName);
        if (index < 0) continue;
        Skill& skill = skills.skills[index];
        const int maxLevel = std::max(skill.maxLevel(), 1);
        skill.level = std::clamp(stored->level, 1, maxLevel);
        if (IsFirstLoadSkill) {
            skill.castTimeEnd = 0.0f;
            skill.cooldownEnd = 0.0f;
            engine::Prefs::SetString(key, StoredRecord::SkillText({skill.name, skill.level, 0.0f, 0.0f}));
        } else {
            skill.castTimeEnd = stored->castEnd;
            skill.cooldownEnd = stored->cooldownEnd;
        }
    }
    IsFirstLoadSkill = false;
}

// The skill records of the player's skill container ("PlayerSkill" + index).
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "game/player/save/StoredRecord.h"
#include "game/player/skills/PlayerSkills.h"

#include <algorithm>
#include <vector>

namespace {
// Index 3 gives "PlayerSkill3". Saving and loading both build the key here, so they cannot drift
// apart.
std::string SkillKey(std::size_t index) {
    return std::string(PrefsKey::Keys::PlayerSkill) + std::to_string(index);
}
} // namespace

void PrefsKey::SaveSkills(PlayerSkills& skills) {
    const float now = engine::Time::GameTime();
    for (std::size_t i = 0; i < skills.skills.size(); ++i) {
        const Skill& skill = skills.skills[i];
        if (auto it = skills.keptRecords.find(static_cast<int>(i)); it != skills.keptRecords.end()) {
            // An unchanged level means the skill has made no progress since the load, so the
            // unreadable record is written back as it was. Once the level differs, the record is
            // dropped and the live skill takes over the key.
            if (skill.level == it->second.startUpLevel) {
                engine::Prefs::SetString(SkillKey(i), it->second.record);
                continue;
            }
            skills.keptRecords.erase(it);
        }
        // Timers are stored as end times: with the clock at 120 and 4.5 seconds of cooldown left,
        // 124.5 is written.
        engine::Prefs::SetString(
            SkillKey(i), skill.level < 1 ? std::string()
                                         : StoredRecord::SkillText({skill.name, skill.level,
                                                                    now + skill.CastTimeRemaining(),
                                                                    now + skill.CooldownRemaining()}));
    }
}

void PrefsKey::LoadSkills(PlayerSkills& skills) {
    skills.keptRecords.clear();
    // Marked by the skill's own index, not by the index of the record that named it.
    std::vector<bool> read(skills.skills.size(), false);
    for (std::size_t i = 0; i < skills.skills.size(); ++i) {
        const std::string key = SkillKey(i);
        const std::string text = engine::Prefs::GetString(key, "");
        // An empty record leaves the skill as it started.
        if (text.empty()) continue;
        const std::optional<StoredRecord::Skill> stored = StoredRecord::ParseSkill(text);
        if (!stored) {
            engine::Log::Error("PrefsKey: the stored " + key + " '" + text +
                               "' is not a skill record; it is left out");
            // Creates the entry with its text only; startUpLevel is filled in by the last loop.
            skills.keptRecords[static_cast<int>(i)].record = text;
            continue;
        }
        const int index = skills.GetSkillIndexByName(stored->skillName);
        if (index < 0) {
            engine::Log::Warning("PrefsKey: the stored " + key + " '" + text +
                                 "' names no skill of the list; it is left out");
            skills.keptRecords[static_cast<int>(i)].record = text;
            continue;
        }
        // A record under "PlayerSkill0" that names the skill at index 2 marks entry 2. If two
        // records name one skill, the later one wins.
        read[static_cast<std::size_t>(index)] = true;
        Skill& skill = skills.skills[index];
        // The floor of 1 keeps the bounds in order, as std::clamp is undefined when the upper one
        // is below the lower.
        const int maxLevel = std::max(skill.maxLevel(), 1);
        skill.level = std::clamp(stored->level, 1, maxLevel);
        if (IsFirstLoadSkill) {
            skill.castTimeEnd = 0.0f;
            skill.cooldownEnd = 0.0f;
            // Written under the key it was read from, not the key of the skill's index.
            engine::Prefs::SetString(key, StoredRecord::SkillText({skill.name, skill.level, 0.0f, 0.0f}));
        } else {
            skill.castTimeEnd = stored->castEnd;
            skill.cooldownEnd = stored->cooldownEnd;
        }
    }
    // A kept record gives way to the skill of its index when that skill was
    // read from a record under another index: that record is the skill's own.
    for (auto it = skills.keptRecords.begin(); it != skills.keptRecords.end();) {
        // Within range, because the loop above adds entries only for indexes of this list.
        const std::size_t i = static_cast<std::size_t>(it->first);
        if (read[i]) {
            it = skills.keptRecords.erase(it);
        } else {
            // Taken after every record has been applied. No record reached this skill, so this is
            // still its start-up level, which SaveSkills compares against.
            it->second.startUpLevel = skills.skills[i].level;
            ++it;
        }
    }
    // Cleared after the loop so that all records of one load are treated alike.
    IsFirstLoadSkill = false;
}

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The stored records of several parts, joined by "_" (so item and skill names
// never contain "_"). A record is malformed when it does not split into the
// parts its kind has or when one of its number parts is not a number; a reader
// skips a malformed record (a position reads as its fixed point instead), and
// names the key when it reports one.
class StoredRecord {
public:
    static constexpr char kSeparator = '_';

    // The parts of the text when there are exactly `count` of them.
    static std::optional<std::vector<std::string_view>> Split(std::string_view text, std::size_t count);
    // Numbers joined by "_", as many as `out` holds; false (out unchanged) when the text is not that.
    static bool ParseFloats(std::string_view text, std::span<float> out);
    static std::string FloatsText(std::span<const float> values);

    // An inventory or equipment slot: slot index, item name, amount.
    struct Slot {
        int index = 0;
        std::string itemName;
        int amount = 0;
    };
    static std::string SlotText(const Slot& slot);
    static std::optional<Slot> ParseSlot(std::string_view text);

    // A learned skill: name, level, and the cast and cooldown end times on the
    // game clock of the run that wrote them.
    struct Skill {
        std::string skillName;
        int level = 0;
        float castEnd = 0.0f;
        float cooldownEnd = 0.0f;
    };
    static std::string SkillText(const Skill& skill);
    static std::optional<Skill> ParseSkill(std::string_view text);
};

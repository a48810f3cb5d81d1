/*
 * Turns floats, slots and skills into separator-joined text and back. Parsing is all or nothing:
 * Split checks the number of parts first, then each number must parse, and a failure yields no
 * partial result. Value ranges are left to the callers.
 */
#include "game/player/save/StoredRecord.h"

#include "engine/core/NumberText.h"

// The parts are views, so `text` must outlive them.
std::optional<std::vector<std::string_view>> StoredRecord::Split(std::string_view text, std::size_t count) {
    std::vector<std::string_view> parts = engine::SplitText(text, kSeparator);
    if (parts.size() != count) return std::nullopt;
    return parts;
}

bool StoredRecord::ParseFloats(std::string_view text, std::span<float> out) {
    const auto parts = Split(text, out.size());
    if (!parts) return false;
    // Parsed into a buffer first, so `out` keeps its old values when a later part fails.
    std::vector<float> values(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!engine::ParseFloat((*parts)[i], values[i])) return false;
    std::copy(values.begin(), values.end(), out.begin());
    return true;
}

std::string StoredRecord::FloatsText(std::span<const float> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Separators go only between values; a trailing one would add a part and break the count
        // on reading.
        if (i > 0) text += kSeparator;
        text += engine::FormatFloat(values[i]);
    }
    return text;
}

std::string StoredRecord::SlotText(const Slot& slot) {
    // Slot 4 with 3 of "Apple" becomes "4_Apple_3". The name must not contain the separator, or
    // the text splits into more than three parts and ParseSlot rejects it.
    return engine::FormatInt(slot.index) + kSeparator + slot.itemName + kSeparator +
           engine::FormatInt(slot.amount);
}

std::optional<StoredRecord::Slot> StoredRecord::ParseSlot(std::string_view text) {
    const auto parts = Split(text, 3);
    Slot slot;
    if (!parts || !engine::ParseInt((*parts)[0], slot.index) || !engine::ParseInt((*parts)[2], slot.amount))
        return std::nullopt;
    slot.itemName = std::string((*parts)[1]);
    return slot;
}

std::string StoredRecord::SkillText(const Skill& skill) {
    return skill.skillName + kSeparator + engine::FormatInt(skill.level) + kSeparator +
           engine::FormatFloat(skill.castEnd) + kSeparator + engine::FormatFloat(skill.cooldownEnd);
}

std::optional<StoredRecord::Skill> StoredRecord::ParseSkill(std::string_view text) {
    const auto parts = Split(text, 4);
    Skill skill;
    // The test of `parts` comes first, as the later operands dereference it.
    if (!parts || !engine::ParseInt((*parts)[1], skill.level) ||
        !engine::ParseFloat((*parts)[2], skill.castEnd) ||
        !engine::ParseFloat((*parts)[3], skill.cooldownEnd))
        return std::nullopt;
    skill.skillName = std::string((*parts)[0]);
    return skill;
}

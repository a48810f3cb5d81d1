/*
 * Translates quest texts by taking words from fixed positions and looking them up as terms.
 * Headings and bodies are tested for marker words in a set order: the reward text first, then
 * "Kill", then "Find", then a general rule for other verbs. Each branch checks the word count
 * before it indexes, and a text too short for its branch comes back unchanged.
 */
#include "game/player/quests/QuestTranslation.h"

#include "engine/core/NumberText.h"
#include "platform/localisation/LocalizationManager.h"

#include <string_view>
#include <vector>

std::string QuestTranslation::Term(std::string_view term) {
    return platform::localisation::LocalizationManager::GetTranslation(term);
}

bool QuestTranslation::IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

std::string QuestTranslation::FirstTranslation(std::initializer_list<std::string> terms,
                                               const std::string& fallback, bool blankIsAbsent) {
    for (const std::string& term : terms) {
        std::string text = Term(term);
        if (!text.empty() && !(blankIsAbsent && IsBlank(text))) return text;
    }
    return fallback;
}

std::vector<std::string> QuestTranslation::SplitWords(const std::string& text) {
    std::vector<std::string> out;
    for (std::string_view w : engine::SplitText(text, ' ')) out.emplace_back(w);
    return out;
}

std::string QuestTranslation::GetTranslationHeading(const std::string& heading) {
    // Contains matches anywhere in the text and minds the case, so a heading with both "Reward"
    // and "Kill" counts as a reward.
    if (Contains(heading, "Reward")) return Term("Quest_Reward");
    const std::vector<std::string> words = SplitWords(heading);
    if (Contains(heading, "Kill")) {
        if (words.size() < 2) return heading;
        // "Kill Rex" tries Dino_Rex, then Quest_List_Rex, and finally uses "Rex" itself.
        return Term("Quest_Kill") + " " +
               FirstTranslation({"Dino_" + words[1], "Quest_List_" + words[1]}, words[1], true);
    }
    if (Contains(heading, "Find")) {
        if (words.size() < 2) return heading;
        // The last word names the thing to find: "Find Big Egg" looks up Quest_List_Egg and leaves
        // "Big" out.
        return Term("Quest_Find") + " " +
               FirstTranslation({"Quest_List_" + words.back()}, words.back(), true);
    }
    if (words.size() < 2) return heading;
    const std::string prefix = Term("Quest_" + words.front());
    const std::string name = Term("Quest_List_" + words.back());
    // Both halves need a translation here, otherwise the result would mix two languages.
    if (IsBlank(prefix) || IsBlank(name)) return heading;
    return prefix + " " + name;
}

std::string QuestTranslation::GetTranslationBody(const std::string& body) {
    if (Contains(body, "You will be")) return Term("Quest_GetDes");
    const std::vector<std::string> words = SplitWords(body);
    std::string prefix;
    std::string name;
    if (Contains(body, "Kill")) {
        if (words.size() < 3) return body;
        prefix = Term("Quest_Kill");
        // In "Kill 5 Rex" the species is the third word. Unlike in the heading, a translation of
        // only white space is accepted here.
        name = FirstTranslation({"Dino_" + words[2], "Quest_List_" + words[2]}, words[2], false);
    } else if (Contains(body, "Find")) {
        if (words.size() < 3) return body;
        prefix = Term("Quest_Find");
        name = FirstTranslation({"Quest_List_" + words.back()}, words.back(), true);
    } else {
        if (words.size() < 3) return body;
        prefix = Term("Quest_" + words.front());
        name = Term("Quest_List_" + words.back());
        if (IsBlank(prefix) || IsBlank(name)) return body;
    }
    // The second word, the 5 in "Kill 5 Rex", is copied untranslated. The blank line at the end is
    // added to composed bodies only, not to texts returned early.
    return prefix + " " + words[1] + " " + name + "\n\n";
}

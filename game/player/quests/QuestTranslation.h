#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Turns an authored English quest heading ("Kill Rex") or body ("Kill 5 Rex")
// into the current language word by word, through the terms "Quest_" + verb,
// "Dino_" + species and "Quest_List_" + word. A text it cannot translate is
// returned as it stands.
class QuestTranslation {
public:
    static std::string GetTranslationHeading(const std::string& heading);
    static std::string GetTranslationBody(const std::string& body);

    // ---- the pieces of word-wise translation (the quest offer list has rules of its own)
    // The current language's translation of the term, "" when it has none.
    static std::string Term(std::string_view term);
    // Empty or only white space.
    static bool IsBlank(const std::string& text);
    // The text split at each single space (two spaces give an empty word).
    static std::vector<std::string> SplitWords(const std::string& text);
    // The translation of the first term that has one (an empty one never counts,
    // a blank one does not when `blankIsAbsent`), else `fallback`.
    static std::string FirstTranslation(std::initializer_list<std::string> terms, const std::string& fallback,
                                        bool blankIsAbsent);
    static bool Contains(const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    }
};

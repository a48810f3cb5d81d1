/*
 * Reads whole numbers from texts and fills in placeholders, keeping no state.
 */
#include "game/core/Extensions.h"

#include "engine/core/NumberText.h"

int Extensions::ToInt(std::string_view value, int) {
    int result = 0;
    return engine::ParseInt(value, result) ? result : 0;
}

std::string Extensions::ReplaceAll(std::string text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder is found at every position, so the loop below would never end.
    if (placeholder.empty()) return text;
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

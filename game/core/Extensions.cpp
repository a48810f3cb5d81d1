#include "game/core/Extensions.h"

#include "engine/core/NumberText.h"

int Extensions::ToInt(std::string_view value, int) {
    int result = 0;
    return engine::ParseInt(value, result) ? result : 0;
}

void Extensions::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/*
 * Translates between key codes and their names through a single table, built on first use and
 * shared by both directions. Each lookup scans the table from the front and stops at the first
 * match. Runs of consecutive codes are generated by loops, and the remaining entries are written
 * out.
 */
#include "engine/input/KeyCode.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

const std::vector<std::pair<std::string, KeyCode>>& Names() {
    static const std::vector<std::pair<std::string, KeyCode>> names = [] {
        std::vector<std::pair<std::string, KeyCode>> n = {
            {"None", KeyCode::None},
            {"Backspace", KeyCode::Backspace},
            {"Tab", KeyCode::Tab},
            {"Return", KeyCode::Return},
            {"Escape", KeyCode::Escape},
            {"Space", KeyCode::Space},
            {"Delete", KeyCode::Delete},
            {"UpArrow", KeyCode::UpArrow},
            {"DownArrow", KeyCode::DownArrow},
            {"RightArrow", KeyCode::RightArrow},
            {"LeftArrow", KeyCode::LeftArrow},
            {"RightShift", KeyCode::RightShift},
            {"LeftShift", KeyCode::LeftShift},
            {"RightControl", KeyCode::RightControl},
            {"LeftControl", KeyCode::LeftControl},
            {"RightAlt", KeyCode::RightAlt},
            {"LeftAlt", KeyCode::LeftAlt},
        };
        // The loops rely on the enumerators being consecutive: Alpha0 is 48, so i = 3 pairs
        // "Alpha3" with 51.
        for (int i = 0; i < 10; ++i)
            n.emplace_back("Alpha" + std::to_string(i),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
        for (int i = 0; i < 26; ++i)
            n.emplace_back(std::string(1, static_cast<char>('A' + i)),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
        // The names count from 1 but the offsets from 0: i = 0 gives "F1" with 282 and i = 11
        // gives "F12" with 293.
        for (int i = 0; i < 12; ++i)
            n.emplace_back("F" + std::to_string(i + 1),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
        for (int i = 0; i < 7; ++i)
            n.emplace_back("Mouse" + std::to_string(i),
                           static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i));
        return n;
    }();
    return names;
}

} // namespace

// The match is exact, case included, so "E" is found and "e" is not. `out` is left untouched when
// the name is unknown.
bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    for (const auto& [n, k] : Names())
        if (n == name) {
            out = k;
            return true;
        }
    return false;
}

// The view points into the static table, not at a temporary, so callers may keep it while the
// program runs.
std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [n, k] : Names())
        if (k == key) return n;
    return {};
}

} // namespace engine

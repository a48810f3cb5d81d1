/*
 * Checks the fields of one timeline line and converts them to C++ values. The getters test that a
 * field is there and has the right type before reading it, and leave through Refuse, whose
 * exception carries the message to whoever parses the line. NumberIn builds on Number and EdgeOf
 * on Text, so a missing field is worded the same way throughout.
 */
#include "engine/input/TimelineFields.h"

#include "engine/core/NumberText.h"

#include <climits>
#include <stdexcept>

namespace engine::timeline {

void Refuse(const std::string& message) {
    throw std::invalid_argument(message);
}

void OnlyFields(const Json& line, std::initializer_list<std::string_view> allowed, std::string_view what) {
    // Expects an object, since the iterator's key() is not available for arrays;
    // InputTimeline::Parse checks this before it calls a parser.
    for (auto it = line.begin(); it != line.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "t" || key == "kind" || key == "comment";
        for (std::string_view a : allowed) known = known || key == a;
        if (!known)
            Refuse("unknown field '" + key + "'" + (what.empty() ? "" : " for a " + std::string(what)));
    }
}

std::string Text(const Json& line, const char* key, bool mayBeEmpty) {
    // Must come before line[key]: on a const JSON object, operator[] requires that the key exists.
    if (!line.contains(key)) Refuse(std::string("field '") + key + "' is missing");
    if (!line[key].is_string() || (!mayBeEmpty && line[key].get_ref<const std::string&>().empty()))
        Refuse(std::string("field '") + key +
               (mayBeEmpty ? "' must be a text" : "' must be a text that is not empty"));
    return line[key].get<std::string>();
}

float Number(const Json& line, const char* key) {
    if (!line.contains(key)) Refuse(std::string("field '") + key + "' is missing");
    if (!line[key].is_number()) Refuse(std::string("field '") + key + "' must be a number");
    return line[key].get<float>();
}

float NumberIn(const Json& line, const char* key, float lo, float hi) {
    const float v = Number(line, key);
    // Both bounds are allowed. Negating the whole test also refuses a NaN, which compares false
    // with either bound.
    if (!(v >= lo && v <= hi))
        Refuse(std::string("field '") + key + "' must lie in " + FormatFloat(lo) + ".." + FormatFloat(hi));
    return v;
}

int WholeNumberIn(const Json& line, const char* key, int lo, int hi) {
    if (!line.contains(key)) Refuse(std::string("field '") + key + "' is missing");
    const Json& v = line[key];
    // 3.0 is refused because it is stored as a floating-point number. Comparing as long long
    // catches a value such as 3000000000 before get<int> could narrow it.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
        // The message leaves out bounds that merely mean "fits an int": 0..INT_MAX reads "0 or
        // more", while 0..6 is spelled out.
        if (lo == INT_MIN && hi == INT_MAX) Refuse(std::string("field '") + key + "' must be a whole number");
        if (hi == INT_MAX)
            Refuse(std::string("field '") + key + "' must be a whole number, " + std::to_string(lo) +
                   " or more");
        Refuse(std::string("field '") + key + "' must be a whole number " + std::to_string(lo) + ".." +
               std::to_string(hi));
    }
    return v.get<int>();
}

Edge EdgeOf(const Json& line) {
    const std::string a = Text(line, "action");
    if (a == "down") return Edge::Down;
    if (a == "up") return Edge::Up;
    if (a == "press") return Edge::Press;
    Refuse("field 'action' must be down, up or press, not '" + a + "'");
}

} // namespace engine::timeline

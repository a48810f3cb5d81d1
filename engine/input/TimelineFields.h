#pragma once

// Field checks shared by the parsers of input-timeline lines (the engine's own
// kinds and those other code registers). Each failure throws
// std::invalid_argument with a message naming the field; the timeline reports
// it with the line number and skips the line.

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::timeline {

using Json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& message);

// Refuses a field other than "t", "kind", "comment" and `allowed`; `what` names the
// line's kind or action in the message ("unknown field 'x' for a click").
void OnlyFields(const Json& line, std::initializer_list<std::string_view> allowed,
                std::string_view what = {});

// A text field that must be there (and, unless `mayBeEmpty`, not empty).
std::string Text(const Json& line, const char* key, bool mayBeEmpty = true);
// A number field that must be there.
float Number(const Json& line, const char* key);
// A number field that must be there and lie in lo..hi.
float NumberIn(const Json& line, const char* key, float lo, float hi);
// A whole-number field that must be there and lie in lo..hi.
int WholeNumberIn(const Json& line, const char* key, int lo, int hi);

// The "action" field of a key or button line: down, up or press (down then up).
enum class Edge { Down, Up, Press };
Edge EdgeOf(const Json& line);

} // namespace engine::timeline

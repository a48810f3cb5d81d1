/*
 * Turns the text of an input timeline into events whose actions call the current InputSystem.
 * Parse reads each line as JSON, looks its kind up in one shared table and lets that kind's parser
 * check the fields and return a closure; the InputSystem is not touched until that closure runs. A
 * parser refuses a line by throwing, and Parse catches this line by line, so a bad line costs only
 * itself. Load passes a file's content through Parse, and Play moves the events to the
 * InputSystem.
 */
#include "engine/input/InputTimeline.h"

#include "engine/World.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TimelineFields.h"

#include <climits>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::json;

using namespace timeline;

// Being noreturn, it lets a parser end in a refusal without a return after it, as TouchEvent does.
[[noreturn]] void Bad(const std::string& message) {
    Refuse(message);
}

// Gives nothing when both coordinates are absent, so each caller decides whether it needs a
// position. A lone "x" is refused rather than paired with a made-up y.
std::optional<Vector2> Point(const Json& e) {
    const bool x = e.contains("x"), y = e.contains("y");
    if (!x && !y) return std::nullopt;
    if (x != y) Bad("give both 'x' and 'y'");
    return Vector2(Number(e, "x"), Number(e, "y"));
}

void Send(KeyCode key, Edge edge) {
    // Looked up when the action runs, not when the line is parsed, so the closures hold no pointer
    // to an InputSystem.
    InputSystem& s = InputSystem::Current();
    if (edge == Edge::Down)
        s.KeyDown(key);
    else if (edge == Edge::Up)
        s.KeyUp(key);
    else
        s.PressKey(key);
}

InputTimeline::Action KeyEvent(const Json& e) {
    OnlyFields(e, {"key", "action"});
    const std::string name = Text(e, "key");
    KeyCode key;
    // The name table also lists "None", so a successful lookup alone does not prove that there is
    // a key to send.
    if (!KeyCodeFromName(name, key) || key == KeyCode::None) Bad("field 'key': unknown key '" + name + "'");
    const Edge edge = EdgeOf(e);
    return [key, edge] { Send(key, edge); };
}

InputTimeline::Action MouseEvent(const Json& e) {
    OnlyFields(e, {"x", "y", "button", "action", "scroll"});
    const std::optional<Vector2> at = Point(e);
    std::optional<int> button;
    // Only read when `button` is set; a line without a button never sends this value.
    Edge edge = Edge::Press;
    if (e.contains("button")) {
        // The range matches the seven codes Mouse0 to Mouse6.
        button = WholeNumberIn(e, "button", 0, 6);
        edge = EdgeOf(e);
    } else if (e.contains("action")) {
        // OnlyFields lets "action" through, so without this check {"x": 1, "y": 2, "action":
        // "down"} would pass as a plain move and its action would be lost.
        Bad("field 'action' needs a 'button'");
    }
    std::optional<Vector2> scroll;
    if (e.contains("scroll")) {
        const Json& s = e["scroll"];
        // A bare number scrolls vertically: 2 becomes (0, 2), while [1, 2] becomes (1, 2).
        if (s.is_number())
            scroll = Vector2(0.0f, s.get<float>());
        else if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number())
            scroll = Vector2(s[0].get<float>(), s[1].get<float>());
        else
            Bad("field 'scroll' must be a number or [x, y]");
    }
    if (!at && !button && !scroll) Bad("a mouse event needs a position, a button or a scroll");
    return [at, button, edge, scroll] {
        InputSystem& s = InputSystem::Current();
        // The move goes first, so that a line with both a position and a button sends the position
        // ahead of the button edge.
        if (at) s.MouseMove(*at);
        if (button) Send(InputSystem::MouseKey(*button), edge);
        if (scroll) s.Scroll(*scroll);
    };
}

InputTimeline::Action TouchEvent(const Json& e) {
    OnlyFields(e, {"finger", "action", "x", "y"});
    // Negative finger numbers are accepted too; the bounds only make sure the value fits an int.
    const int finger = WholeNumberIn(e, "finger", INT_MIN, INT_MAX);
    const std::string action = Text(e, "action");
    const std::optional<Vector2> at = Point(e);
    if (action == "down" || action == "move") {
        if (!at) Bad("a touch " + action + " needs 'x' and 'y'");
        const bool down = action == "down";
        return [finger, down, p = *at] {
            if (down)
                InputSystem::Current().TouchDown(finger, p);
            else
                InputSystem::Current().TouchMove(finger, p);
        };
    }
    // The position stays optional here and is handed on as it is, empty or not.
    if (action == "up") return [finger, at] { InputSystem::Current().TouchUp(finger, at); };
    if (action == "cancel") {
        if (at) Bad("a touch cancel has no position");
        return [finger] { InputSystem::Current().TouchCancel(finger); };
    }
    Bad("field 'action' must be down, move, up or cancel, not '" + action + "'");
}

// The table is a local static, built on the first call, so a static initialiser elsewhere can
// register a kind whatever the initialisation order. The transparent std::less<> lets HasKind
// search by string_view without building a string.
std::map<std::string, InputTimeline::Parser, std::less<>>& Kinds() {
    static std::map<std::string, InputTimeline::Parser, std::less<>> kinds = {
        {"key", KeyEvent},
        {"mouse", MouseEvent},
        {"touch", TouchEvent},
    };
    return kinds;
}

} // namespace

void InputTimeline::RegisterKind(std::string name, Parser parser) {
    // Parse looks a kind up while it reads a line, so a kind must be registered before the text
    // that uses it is parsed. Events already parsed keep the actions they got.
    Kinds()[std::move(name)] = std::move(parser);
}

bool InputTimeline::HasKind(std::string_view name) {
    return Kinds().find(name) != Kinds().end();
}

InputTimeline InputTimeline::Parse(std::string_view text, std::string name) {
    InputTimeline timeline;
    timeline.name_ = std::move(name);
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Load reads in binary mode, so lines may still end in '\r'; counting it as blank keeps
        // the empty lines of such files skippable.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            Json e;
            // The inner try swaps the JSON library's own message for the one that a valid
            // non-object line, such as [1], also gets.
            try {
                e = Json::parse(line);
            } catch (const Json::parse_error&) {
                Bad("not a JSON object");
            }
            if (!e.is_object()) Bad("not a JSON object");
            if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0.0)
                Bad("field 't' must be a number of seconds, 0 or more");
            const std::string kind = Text(e, "kind");
            auto it = Kinds().find(kind);
            if (it == Kinds().end()) Bad("unknown kind '" + kind + "'");
            Event event;
            event.t = e["t"].get<double>();
            event.source = timeline.name_;
            event.line = number;
            event.kind = kind;
            // The parser runs before the event is stored, so a refused line leaves nothing in
            // events_. Stored events keep file order; they are not sorted by "t" here.
            event.action = it->second(e);
            timeline.events_.push_back(std::move(event));
        } catch (const std::exception& ex) {
            ++timeline.badLines_;
            Log::Error(timeline.name_ + " line " + std::to_string(number) + ": " + ex.what() + "; skipped");
        }
    }
    return timeline;
}

InputTimeline InputTimeline::Load(const std::filesystem::path& file) {
    std::error_code error;
    // With the error_code overload a missing path does not throw but gives false, and the open
    // below reports it. Folders are tested apart because some platforms let a stream open one.
    if (std::filesystem::is_directory(file, error))
        throw ContentError(file.string() + ": the input timeline cannot be read (it is a folder)");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": the input timeline cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file.string());
}

// Callable only on an rvalue, as in std::move(timeline).Play(), because it gives the events away.
// The name and the bad line count stay.
void InputTimeline::Play() && {
    InputSystem::Current().Play(std::move(events_));
    events_.clear();
}

} // namespace engine

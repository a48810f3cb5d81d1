#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A replay of device input: one JSON event per line, each with "t" (seconds of
// unscaled time since the start of the run) and a "kind":
//   {"t": 0.5, "kind": "key", "key": "E", "action": "down"}        // down, up, or press (up a frame later)
//   {"t": 0.5, "kind": "mouse", "x": 640, "y": 360}                 // move the pointer
//   {"t": 0.6, "kind": "mouse", "button": 0, "action": "press", "x": 10, "y": 20}
//   {"t": 0.7, "kind": "mouse", "scroll": [0, 1]}
//   {"t": 1.0, "kind": "touch", "finger": 0, "action": "down", "x": 900, "y": 300}  // down, move, up, cancel
// Empty lines and lines starting with '#' are skipped. An event acts at the start
// of the first frame whose unscaled time has reached its "t"; events of one
// time act in file order. Other code adds kinds with RegisterKind (the UI adds
// "ui" actions, the controls add "stick" and "button"). A line that is not an
// object, lacks "t" or "kind", names an unknown kind or is refused by its
// kind is logged as an error with its line number and skipped.
class InputTimeline {
public:
    using Action = std::function<void()>;
    // Reads one line's event and returns what it does when it is due; throws
    // (std::exception) with a message naming the bad field when the line is wrong.
    using Parser = std::function<Action(const nlohmann::json& event)>;

    struct Event {
        double t = 0.0;
        std::string source; // the timeline's name, for messages
        int line = 0;
        std::string kind;
        Action action;
    };

    // Adds (or replaces) a kind of event. Safe to call from static initialisers.
    static void RegisterKind(std::string name, Parser parser);
    static bool HasKind(std::string_view name);

    static InputTimeline Parse(std::string_view text, std::string name = "input timeline");
    // ContentError when the file cannot be read (missing, unreadable or a folder).
    static InputTimeline Load(const std::filesystem::path& file);

    const std::string& Name() const { return name_; }
    const std::vector<Event>& Events() const { return events_; }
    int BadLines() const { return badLines_; }

    // Hands the events to the running world's input, to act as they fall due.
    void Play() &&;

private:
    std::string name_;
    std::vector<Event> events_;
    int badLines_ = 0;
};

} // namespace engine

/*
 * Keeps log lines in one process-wide state, created on first use so that logging works even
 * during static initialisation. Write is the single way in: it stores the line, counts it by level
 * and then echoes it to stderr if its level is high enough.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::deque<LogLine> lines;
    // Indexed by level, Info 0 to Error 2. Off is 3 and has no slot, so Write and Count turn it
    // away before indexing.
    std::array<std::size_t, 3> counts{};
    LogLevel echo = LogLevel::Warning;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (level == LogLevel::Off) return;
    LogState& s = State();
    // The oldest line goes first, but its count stays: after 20001 Info lines, Count gives 20001
    // while Lines holds 20000.
    if (s.lines.size() >= Capacity) s.lines.pop_front();
    s.lines.push_back({level, std::string(text)});
    ++s.counts[static_cast<int>(level)];
    // With the echo level at Off (3), even Error (2) fails this test and nothing is printed.
    if (level >= s.echo) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

const std::deque<LogLine>& Log::Lines() {
    return State().lines;
}

// The echo level is kept.
void Log::Clear() {
    State().lines.clear();
    State().counts = {};
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    for (const LogLine& line : State().lines) {
        if (line.level >= level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::size_t Log::Count(LogLevel level) {
    if (level == LogLevel::Off) return 0;
    return State().counts[static_cast<int>(level)];
}

void Log::SetEchoLevel(LogLevel level) {
    State().echo = level;
}
LogLevel Log::EchoLevel() {
    return State().echo;
}

// Names match exactly, so "Info" fails; out is written only on a match.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {{"info", LogLevel::Info},
                                                                      {"warning", LogLevel::Warning},
                                                                      {"error", LogLevel::Error},
                                                                      {"off", LogLevel::Off}};
    for (auto& [n, l] : names) {
        if (n == name) {
            out = l;
            return true;
        }
    }
    return false;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        return "off";
    }
    return "?";
}

} // namespace engine

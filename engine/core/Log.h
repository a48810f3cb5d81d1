#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log: information, warning and error lines. Every line is kept in
// memory (the most recent ones, see Capacity) so that tests can read what was
// logged; lines at or above the echo level are also written to stderr.
class Log {
public:
    static constexpr std::size_t Capacity = 20000;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static const std::deque<LogLine>& Lines();
    static void Clear();
    // True when a kept line of at least `level` contains `fragment`.
    static bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info);
    static std::size_t Count(LogLevel level);

    static void SetEchoLevel(LogLevel level);
    static LogLevel EchoLevel();
    static bool ParseLevel(std::string_view name, LogLevel& out);
    static const char* LevelName(LogLevel level);
};

} // namespace engine

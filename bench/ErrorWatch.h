#pragma once

// Fails a benchmark whose measured frames logged an error, naming how many and
// the last one, so that a benchmark never times an error path unseen. Create
// it right before the timed loop and call Check after it.
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <string>

namespace primeval::bench {

class ErrorWatch {
public:
    ErrorWatch() : before_(engine::Log::Count(engine::LogLevel::Error)) {}

    void Check(benchmark::State& state) const {
        const std::size_t logged = engine::Log::Count(engine::LogLevel::Error) - before_;
        if (logged == 0) return;
        std::string last;
        const auto& lines = engine::Log::Lines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->level == engine::LogLevel::Error) {
                last = line->text;
                break;
            }
        const std::string message = std::to_string(logged) + " errors logged while measuring, the last: " + last;
        state.SkipWithError(message.c_str());
    }

private:
    std::size_t before_;
};

} // namespace primeval::bench

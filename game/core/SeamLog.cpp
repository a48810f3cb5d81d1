/*
 * Keeps one program-wide list of calls in the order recorded, until Clear empties it.
 */
#include "game/core/SeamLog.h"

#include "engine/core/RunValues.h"

#include <algorithm>

namespace {
// The local static is built on first use, so even a call made during static initialisation finds a
// constructed list.
std::vector<SeamLog::Call>& Log() {
    static std::vector<SeamLog::Call> calls;
    return calls;
}
} // namespace

void SeamLog::Record(std::string_view operation, std::string arguments) {
    Log().push_back({std::string(operation), std::move(arguments)});
}

const std::vector<SeamLog::Call>& SeamLog::Calls() {
    return Log();
}

std::size_t SeamLog::Count(std::string_view operation) {
    return static_cast<std::size_t>(
        std::count_if(Log().begin(), Log().end(), [&](const Call& c) { return c.operation == operation; }));
}

void SeamLog::Clear() {
    Log().clear();
}

ENGINE_RUN_VALUES(&SeamLog::Clear)

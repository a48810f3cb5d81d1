/*
 * Keeps recorded calls in one process-wide list, in the order they were made, and registers its
 * clearing with the run values.
 */
#include "tests/support/CallLog.h"

#include "engine/core/RunValues.h"

#include <algorithm>

namespace {
std::vector<CallLog::Call>& Log() {
    // Built on first use, so recording works even during another file's static initialisation.
    static std::vector<CallLog::Call> calls;
    return calls;
}
} // namespace

void CallLog::Record(std::string_view operation, std::string arguments) {
    Log().push_back({std::string(operation), std::move(arguments)});
}

const std::vector<CallLog::Call>& CallLog::Calls() {
    return Log();
}

std::size_t CallLog::Count(std::string_view operation) {
    return static_cast<std::size_t>(
        std::count_if(Log().begin(), Log().end(), [&](const Call& c) { return c.operation == operation; }));
}

void CallLog::Clear() {
    Log().clear();
}

ENGINE_RUN_VALUES(&CallLog::Clear)

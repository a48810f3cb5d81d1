#pragma once

#include <functional>

namespace engine {

// Static values of game code that last for one run of the application (the
// platform keeps statics until the application ends, across scene loads). Each
// registers how to put itself back to its start value; a new World is a new
// run and resets them all, so tests and successive runs in one process start
// clean.
//
//   ENGINE_RUN_VALUES(PrefsKey::ResetRunValues)   // at namespace scope in a .cpp
class RunValues {
public:
    static void Register(void (*reset)());
    static void ResetAll();
};

} // namespace engine

#define ENGINE_RUN_VALUES_CONCAT_INNER(a, b) a##b
#define ENGINE_RUN_VALUES_CONCAT(a, b) ENGINE_RUN_VALUES_CONCAT_INNER(a, b)
#define ENGINE_RUN_VALUES(resetFunction)                                                                     \
    namespace {                                                                                              \
    [[maybe_unused]] const bool ENGINE_RUN_VALUES_CONCAT(engine_run_values_, __LINE__) =                     \
        (::engine::RunValues::Register(resetFunction), true);                                                \
    }

/*
 * Keeps the registered reset functions in a function-local static, so registering during static
 * initialization works in any order.
 */
#include "engine/core/RunValues.h"

#include <vector>

namespace engine {
namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void RunValues::Register(void (*reset)()) {
    Resets().push_back(reset);
}

void RunValues::ResetAll() {
    for (auto reset : Resets()) reset();
}

} // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

// A test recorder: a test's stand-in or hook records each call here with its
// arguments as text, so the test can check which calls were made and in what
// order. Cleared with every run's values.
class CallLog {
public:
    struct Call {
        std::string operation; // "StepWalker.Dispatch"
        std::string arguments; // joined by ", "
    };

    static void Record(std::string_view operation, std::string arguments = {});
    static const std::vector<Call>& Calls();
    static std::size_t Count(std::string_view operation);
    static void Clear();
};

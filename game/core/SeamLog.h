#pragma once

#include <string>
#include <string_view>
#include <vector>

// The calls that reach an operation whose behaviour another part of the game
// has not built yet (a seam): each seam records its call here, with its
// arguments as text, so tests can check that the call is made. A seam is
// replaced by the real operation when that part is built.
class SeamLog {
public:
    struct Call {
        std::string operation; // "SpawnManager.DespawnCall"
        std::string arguments; // joined by ", "
    };

    static void Record(std::string_view operation, std::string arguments = {});
    static const std::vector<Call>& Calls();
    static std::size_t Count(std::string_view operation);
    static void Clear();
};

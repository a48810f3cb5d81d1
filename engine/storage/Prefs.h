#pragma once

#include "engine/storage/PreferenceStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player preferences the game calls: static functions forwarding to the
// preference store bound by the application (or a test). With nothing bound,
// reads answer their defaults and the first change logs the error
// "preference store is not open" (once, until a store is bound again).
class Prefs {
public:
    static constexpr std::string_view NotOpenError = "preference store is not open";

    static void Bind(PreferenceStore* store);
    static PreferenceStore* Current();

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    static std::vector<std::string> Keys();
    static std::size_t Count();

private:
    // The bound store for a change; null (after logging once) when nothing is bound.
    static PreferenceStore* Writable();
};

} // namespace engine

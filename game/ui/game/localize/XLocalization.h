#pragma once

#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

// A small key-file localiser, apart from the localisation package: a table of
// texts by key read from the text resource `filePath` + `currentLanguage`, one
// "key = value" a line. The game never chooses a language, so in play the
// table stays unloaded and every lookup answers with its key.
//
// A file is split into lines at "\n" only (a carriage return stays in the
// value) and each line at every " = ": a line with no " = " is skipped; with
// more than one, the value is the second part followed by each later part that
// equals neither the key nor the value built so far, joined by " = ". "\n"
// written as two characters in a value becomes a line break. A repeated key
// keeps its first value, with a warning.
class XLocalization {
public:
    static std::string filePath;
    // The table in file order.
    static std::vector<std::pair<std::string, std::string>> dictionary;
    static bool localizationLoaded;
    static std::string currentLanguage;
    // Every object that asked for a key, each once; destroyed ones are skipped.
    static std::vector<engine::Ref<engine::SceneObject>> localizeObjects;

    static const std::string& language() { return currentLanguage; }
    // Loads the language's table and has every registered object reload its key.
    static void language(std::string value);

    static void Load() { LoadLocalization(); }
    static void LoadLocalization();
    // The value of `key`, or the key itself (with a warning) when the table is not
    // loaded or lacks it.
    static std::string Get(std::string_view key);
    // Registers `object` (once), then as Get(key).
    static std::string Get(engine::SceneObject& object, std::string_view key);
    // A new value for a key: in place for a known key, appended for a new one.
    static void Set(std::string_view key, std::string value);

    // The table a language file's text gives, in file order.
    static std::vector<std::pair<std::string, std::string>> Parse(std::string_view text);

    static void ResetRunValues();

private:
    static std::unordered_map<std::string, std::size_t>& Index();
};

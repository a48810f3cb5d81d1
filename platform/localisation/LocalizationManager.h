#pragma once

#include "engine/WorldSystem.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::localisation {

class LanguageTerms;
class Localize;

// A named value put into a translation where it says "{{name}}".
struct LocalizationParameter {
    ENGINE_STRUCT(LocalizationParameter)
    std::string name;
    std::string value;
    static void Reflect(engine::TypeBuilder<LocalizationParameter>& t);
};

// Term translation for the running world. The languages are the LanguageTerms
// files under "Languages" (read on first use); the current language is
// "English" when there is one, else the first language by file path, until
// SetCurrentLanguage chooses another.
//
// A term the current language does not have translates to an empty text, so
// callers can tell it apart from a translation.
class LocalizationManager : public engine::WorldSystem {
public:
    static constexpr std::string_view kFolder = "Languages";
    static constexpr std::string_view kDefaultLanguage = "English";

    static std::vector<std::string> Languages();
    static const std::string& CurrentLanguage();
    // Switches language and localises every enabled Localize again. An unknown
    // language changes nothing, logs a warning and answers false.
    static bool SetCurrentLanguage(std::string_view language);

    // The translation of `term` in the current language, or "" when it has none.
    static std::string GetTranslation(std::string_view term);
    static std::string GetTranslation(std::string_view term,
                                      const std::vector<LocalizationParameter>& parameters);
    static bool TryGetTranslation(std::string_view term, std::string& translation);
    static bool HasTranslation(std::string_view term);
    // Replaces every "{{name}}" of each parameter by its value.
    static void ApplyParameters(std::string& text, const std::vector<LocalizationParameter>& parameters);

    // Adds (or replaces) a language made in code, as if read from content.
    static void AddLanguage(std::shared_ptr<LanguageTerms> language);

    // Called by Localize while it is enabled.
    static void Register(Localize& localize);
    static void Unregister(Localize& localize);

private:
    static LocalizationManager& Instance();
    void EnsureLoaded();
    const LanguageTerms* Current() const;

    bool loaded_ = false;
    std::vector<std::shared_ptr<LanguageTerms>> languages_;
    std::string current_;
    std::vector<engine::Ref<Localize>> localizers_;
};

} // namespace platform::localisation

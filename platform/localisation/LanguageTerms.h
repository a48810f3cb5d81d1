#pragma once

#include "engine/scene/Asset.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::localisation {

// The translations of one language, from a content file under "Languages":
//   {"asset": "LanguageTerms", "language": "English",
//    "terms": {"Quest_Kill": "Kill", "Dino_Rex": "Tyrannosaurus"}}
// "language" defaults to the file's name.
class LanguageTerms : public engine::Asset {
    ENGINE_TYPE(LanguageTerms, engine::Asset)
public:
    const std::string& Language() const { return language_; }
    // The translation, or null when the language has no such term.
    const std::string* Find(std::string_view term) const;
    std::size_t Count() const { return terms_.size(); }
    void Set(std::string term, std::string translation);
    void SetLanguage(std::string language) { language_ = std::move(language); }

    void LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) override;

private:
    std::string language_;
    std::unordered_map<std::string, std::string> terms_;
};

} // namespace platform::localisation

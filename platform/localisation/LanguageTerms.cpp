/*
 * Holds one language as a name and a map from term to translation, filled from a content file's
 * JSON or entry by entry through Set, and read by LocalizationManager through Find.
 */
#include "platform/localisation/LanguageTerms.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistration.h"

#include <nlohmann/json.hpp>

namespace platform::localisation {

ENGINE_REGISTER(LanguageTerms)

const std::string* LanguageTerms::Find(std::string_view term) const {
    // The map is keyed by std::string, so the view is copied for the lookup. The returned pointer
    // stays valid while other terms are added, as an unordered_map does not move its entries;
    // setting the same term again changes the text behind it.
    auto it = terms_.find(std::string(term));
    return it == terms_.end() ? nullptr : &it->second;
}

void LanguageTerms::Set(std::string term, std::string translation) {
    terms_[std::move(term)] = std::move(translation);
}

void LanguageTerms::LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) {
    for (const auto& [key, value] : json.items()) {
        // "asset" and "comment" are accepted but not read here.
        if (key != "asset" && key != "comment" && key != "language" && key != "terms") {
            auto field = ctx.Field(key);
            ctx.Fail("unknown field");
        }
    }
    language_ = Name();
    if (json.contains("language")) {
        auto field = ctx.Field("language");
        if (!json["language"].is_string() || json["language"].get_ref<const std::string&>().empty())
            ctx.Fail("must be the language's name");
        language_ = json["language"].get<std::string>();
    }
    // "terms" is optional: a file without it still gives a named language.
    if (!json.contains("terms")) return;
    auto field = ctx.Field("terms");
    const nlohmann::json& terms = json["terms"];
    if (!terms.is_object()) ctx.Fail("must map each term to its translation");
    for (const auto& [term, translation] : terms.items()) {
        auto scope = ctx.Field(term);
        if (!translation.is_string()) ctx.Fail("the translation must be a text");
        terms_[term] = translation.get<std::string>();
    }
}

} // namespace platform::localisation

/*
 * Turns terms into text in the current language and keeps the displayed texts in step with it. The
 * static calls that read or change languages go through Instance(), which loads the content files
 * on first use, so callers need no set-up step. A lookup runs from TryGetTranslation to Current()
 * and then to that language's Find. Localize components register themselves here, and
 * SetCurrentLanguage has the enabled ones translate again.
 */
#include "platform/localisation/LocalizationManager.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "platform/localisation/LanguageTerms.h"
#include "platform/localisation/Localize.h"

#include <algorithm>

namespace platform::localisation {

void LocalizationParameter::Reflect(engine::TypeBuilder<LocalizationParameter>& t) {
    t.Field("name", &LocalizationParameter::name);
    t.Field("value", &LocalizationParameter::value);
}

LocalizationManager& LocalizationManager::Instance() {
    LocalizationManager& m = engine::World::Current().System<LocalizationManager>();
    m.EnsureLoaded();
    return m;
}

void LocalizationManager::EnsureLoaded() {
    if (loaded_) return;
    // Set before the loading starts, so a call that comes back to Instance() meanwhile does not
    // load a second time.
    loaded_ = true;
    for (auto& language : engine::Resources::LoadAll<LanguageTerms>(kFolder)) {
        auto same = std::find_if(languages_.begin(), languages_.end(),
                                 [&](const auto& l) { return l->Language() == language->Language(); });
        if (same != languages_.end()) {
            engine::Log::Warning("Localization: '" + language->Path() + "' repeats the language '" +
                                 language->Language() + "' of '" + (*same)->Path() + "'; it is ignored");
            continue;
        }
        languages_.push_back(language);
    }
    // With no language files the current language stays empty, and AddLanguage then makes the
    // first language it gets the current one.
    if (current_.empty() && !languages_.empty()) {
        const bool hasDefault = std::any_of(languages_.begin(), languages_.end(),
                                            [](const auto& l) { return l->Language() == kDefaultLanguage; });
        current_ = hasDefault ? std::string(kDefaultLanguage) : languages_.front()->Language();
    }
}

// Looked up by name on each call, so a language replaced by AddLanguage takes effect at the next
// translation. Null when there are no languages.
const LanguageTerms* LocalizationManager::Current() const {
    for (const auto& language : languages_)
        if (language->Language() == current_) return language.get();
    return nullptr;
}

std::vector<std::string> LocalizationManager::Languages() {
    std::vector<std::string> out;
    for (const auto& language : Instance().languages_) out.push_back(language->Language());
    return out;
}

const std::string& LocalizationManager::CurrentLanguage() {
    return Instance().current_;
}

bool LocalizationManager::SetCurrentLanguage(std::string_view language) {
    LocalizationManager& m = Instance();
    const bool known = std::any_of(m.languages_.begin(), m.languages_.end(),
                                   [&](const auto& l) { return l->Language() == language; });
    if (!known) {
        engine::Log::Warning("Localization: there is no language '" + std::string(language) + "'");
        return false;
    }
    // The copy is made before the assignment, so the argument may be a view of CurrentLanguage()
    // itself. Choosing the language already in use still localises everything again.
    m.current_ = std::string(language);
    std::erase_if(m.localizers_, [](const engine::Ref<Localize>& r) { return !r; });
    // Works on a copy because OnLocalize raises events, and a handler that enables or disables a
    // Localize changes localizers_ during the loop. The Refs in the copy still tell when an
    // element has been destroyed on the way.
    const std::vector<engine::Ref<Localize>> localizers = m.localizers_;
    for (const engine::Ref<Localize>& ref : localizers)
        if (Localize* l = ref.Get(); l && l->IsActiveAndEnabled()) l->OnLocalize();
    return true;
}

// On failure `translation` is left as it was. A term whose translation is an empty text counts as
// found, which GetTranslation's result alone does not show.
bool LocalizationManager::TryGetTranslation(std::string_view term, std::string& translation) {
    const LanguageTerms* language = Instance().Current();
    const std::string* found = language ? language->Find(term) : nullptr;
    if (!found) return false;
    translation = *found;
    return true;
}

std::string LocalizationManager::GetTranslation(std::string_view term) {
    std::string translation;
    TryGetTranslation(term, translation);
    return translation;
}

std::string LocalizationManager::GetTranslation(std::string_view term,
                                                const std::vector<LocalizationParameter>& parameters) {
    std::string translation = GetTranslation(term);
    ApplyParameters(translation, parameters);
    return translation;
}

bool LocalizationManager::HasTranslation(std::string_view term) {
    std::string ignored;
    return TryGetTranslation(term, ignored);
}

// Parameters are applied in order, so a later one also fills tokens brought in by an earlier
// value. With count = "3", "Kill {{count}} now" has its 9-character token at 5 replaced, giving
// "Kill 3 now", and the search goes on at 6.
void LocalizationManager::ApplyParameters(std::string& text,
                                          const std::vector<LocalizationParameter>& parameters) {
    for (const LocalizationParameter& p : parameters) {
        if (p.name.empty()) continue;
        const std::string token = "{{" + p.name + "}}";
        // Resuming behind the inserted value keeps a value that contains its own token from being
        // expanded forever.
        for (std::size_t at = text.find(token); at != std::string::npos;
             at = text.find(token, at + p.value.size()))
            text.replace(at, token.size(), p.value);
    }
}

// Instance() reads the content files first, so a language made in code replaces a loaded one of
// the same name and moves to the end of the list. Texts already shown stay until their next
// OnLocalize.
void LocalizationManager::AddLanguage(std::shared_ptr<LanguageTerms> language) {
    if (!language) return;
    LocalizationManager& m = Instance();
    std::erase_if(m.languages_, [&](const auto& l) { return l->Language() == language->Language(); });
    m.languages_.push_back(std::move(language));
    if (m.current_.empty()) m.current_ = m.languages_.back()->Language();
}

void LocalizationManager::Register(Localize& localize) {
    LocalizationManager& m = Instance();
    // Listed once even if registered twice, so a language change localises it once.
    if (std::find(m.localizers_.begin(), m.localizers_.end(), engine::Ref<Localize>(&localize)) ==
        m.localizers_.end())
        m.localizers_.emplace_back(&localize);
}

// Avoids Instance(), so disabling an element needs no running world and does not set off the
// loading of the languages.
void LocalizationManager::Unregister(Localize& localize) {
    if (engine::World* world = engine::World::TryCurrent())
        if (auto* m = world->FindSystem<LocalizationManager>())
            std::erase_if(m->localizers_,
                          [&](const engine::Ref<Localize>& r) { return !r || r.Get() == &localize; });
}

} // namespace platform::localisation

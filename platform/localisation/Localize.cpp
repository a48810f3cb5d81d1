/*
 * Produces one displayed text from a term. OnLocalize looks the term up through
 * LocalizationManager, fills in the parameters, lets onModifyLocalization handlers edit the result
 * in pending_, then moves it to text_ and publishes it. The localizing_ flag marks the editing
 * phase and decides whether SetTranslation changes the pending text or the final one.
 */
#include "platform/localisation/Localize.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Text.h"

namespace platform::localisation {

void Localize::Reflect(engine::TypeBuilder<Localize>& t) {
    t.Field("term", &Localize::term);
    t.Field("parameters", &Localize::parameters);
    t.Field("onModifyLocalization", &Localize::onModifyLocalization);
    t.Field("onLocalized", &Localize::onLocalized);
    t.Method("OnLocalize", &Localize::OnLocalize);
}

ENGINE_REGISTER(Localize)

void Localize::OnEnable() {
    // Registering comes first: if a handler disables this element during OnLocalize, Unregister
    // still finds it in the list.
    LocalizationManager::Register(*this);
    OnLocalize();
}

void Localize::OnDisable() {
    LocalizationManager::Unregister(*this);
}

void Localize::OnLocalize() {
    // A handler that calls SetTerm or SetParameter comes back here and returns at once; the new
    // values are used by the next run. An empty term leaves the text alone and raises nothing.
    if (localizing_ || term.empty()) return;
    std::string translation;
    if (!LocalizationManager::TryGetTranslation(term, translation)) {
        engine::Log::Warning("Localize on '" + Object().Name() + "': the term '" + term +
                             "' has no translation in '" + LocalizationManager::CurrentLanguage() + "'");
        return;
    }
    LocalizationManager::ApplyParameters(translation, parameters);
    pending_ = std::move(translation);
    localizing_ = true;
    // The flag must be reset on an exception too, or later OnLocalize calls would all return
    // early. text_ then keeps its previous value.
    try {
        onModifyLocalization.Invoke();
    } catch (...) {
        localizing_ = false;
        throw;
    }
    // Cleared before Publish, so Translation() already answers the final text to onLocalized
    // listeners.
    localizing_ = false;
    text_ = std::move(pending_);
    pending_.clear();
    Publish();
}

void Localize::Publish() {
    if (engine::Text* shown = GetComponent<engine::Text>()) shown->SetText(text_);
    onLocalized.Invoke(text_);
}

void Localize::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    if (IsActiveAndEnabled()) OnLocalize();
}

void Localize::SetParameter(const std::string& name, std::string value) {
    bool found = false;
    // Updates each parameter of that name, hence the copy instead of a move; an unknown name is
    // appended. While disabled the value is only stored, and OnEnable applies it.
    for (LocalizationParameter& p : parameters)
        if (p.name == name) {
            p.value = value;
            found = true;
        }
    if (!found) parameters.push_back({name, std::move(value)});
    if (IsActiveAndEnabled()) OnLocalize();
}

void Localize::SetTranslation(std::string translation) {
    if (localizing_) {
        pending_ = std::move(translation);
        return;
    }
    text_ = std::move(translation);
    Publish();
}

} // namespace platform::localisation

#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "platform/localisation/LocalizationManager.h"

#include <string>
#include <vector>

namespace platform::localisation {

// A localised text: translates its term (with its parameters) whenever it is
// enabled, when its term changes and when the language changes. Each time it
// first raises onModifyLocalization, during which a component beside it may
// read and edit the translation being produced (Translation / SetTranslation);
// then the result is its Text(), is shown by the user-interface text on its
// object when there is one, and is handed to onLocalized (for other elements
// content wires to it). A term without a translation leaves the text as it was
// and logs a warning.
class Localize : public engine::Component {
    ENGINE_TYPE(Localize, engine::Component)
public:
    std::string term;
    std::vector<LocalizationParameter> parameters;
    engine::Event<> onModifyLocalization;
    engine::Event<std::string> onLocalized;

    void OnEnable() override;
    void OnDisable() override;

    // Translates now (the language system calls it on a language change).
    void OnLocalize();
    void SetTerm(std::string newTerm);
    void SetParameter(const std::string& name, std::string value);

    // The translation being produced while onModifyLocalization runs; the last result otherwise.
    const std::string& Translation() const { return localizing_ ? pending_ : text_; }
    // Replaces the translation being produced; outside onModifyLocalization it sets the text at once.
    void SetTranslation(std::string translation);
    // The last localised text.
    const std::string& Text() const { return text_; }
    bool IsLocalizing() const { return localizing_; }

    static void Reflect(engine::TypeBuilder<Localize>& t);

private:
    // Shows the text and tells the listeners.
    void Publish();
    std::string pending_;
    std::string text_;
    bool localizing_ = false;
};

} // namespace platform::localisation

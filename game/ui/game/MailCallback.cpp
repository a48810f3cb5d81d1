/*
 * Puts the translated day word into a label's text each time the label is localised. SetShowString
 * picks the term, Awake subscribes to the Localize component on the same object, and its event
 * runs OnModifyLocalization, which rewrites the translation in place. SetShowString only stores
 * the term, so text already filled in keeps its old word until the next localisation.
 */
#include "game/ui/game/MailCallback.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/ui/game/MailDays.h"
#include "platform/localisation/LocalizationManager.h"
#include "platform/localisation/Localize.h"

ENGINE_REGISTER(MailCallback)

void MailCallback::Reflect(engine::TypeBuilder<MailCallback>& t) {
    t.Field("dayTerm", &MailCallback::dayTerm);
    t.Method("SetShowString", &MailCallback::SetShowString);
    t.Method("OnModifyLocalization", &MailCallback::OnModifyLocalization);
}

void MailCallback::Awake() {
    platform::localisation::Localize* localize = Object().GetComponent<platform::localisation::Localize>();
    if (!localize) return;
    // OnModifyLocalization reads localize_, so it has to be set before OnLocalize is called below.
    localize_ = localize;
    listener_ = localize->onModifyLocalization.AddListener([this] { OnModifyLocalization(); });
    // A label localised before this woke (it comes first on the object) is localised again.
    if (localize->IsActiveAndEnabled()) localize->OnLocalize();
}

void MailCallback::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (platform::localisation::Localize* localize = localize_.Get())
        localize->onModifyLocalization.RemoveListener(listener_);
}

void MailCallback::SetShowString(const std::string& info) {
    dayTerm = std::string(MailDays::TermOfLabel(info));
}

void MailCallback::OnModifyLocalization() {
    platform::localisation::Localize* localize = localize_.Get();
    if (!localize || localize->Translation().empty()) return;
    std::string text = localize->Translation();
    const std::string day = platform::localisation::LocalizationManager::GetTranslation(dayTerm);
    // The search resumes after the inserted word, so a marker inside that word is not expanded
    // again: a 5-byte word put in at 0 makes it go on from 5.
    for (std::size_t at = text.find(kDayParameter); at != std::string::npos;
         at = text.find(kDayParameter, at + day.size()))
        text.replace(at, kDayParameter.size(), day);
    localize->SetTranslation(std::move(text));
}

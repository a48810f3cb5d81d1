/*
 * Writes and reads one line of text through Target(), which chooses the text anew on each call:
 * the set reference first, else a text component on the same object.
 */
#include "platform/quests/QuestTextTemplate.h"

#include "engine/core/Error.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "platform/quests/QuestTemplateCopy.h"

namespace platform::quests {

void QuestTextTemplate::Reflect(engine::TypeBuilder<QuestTextTemplate>& t) {
    t.Field("text", &QuestTextTemplate::text);
}

ENGINE_REGISTER(QuestTextTemplate)

engine::Text& QuestTextTemplate::Target() const {
    engine::Text* target = text.Get();
    if (!target) target = GetComponent<engine::Text>();
    if (!target)
        throw engine::MissingReferenceError("the quest text template '" + Object().Path() + "' has no text");
    return *target;
}

void QuestTextTemplate::Assign(const std::string& value) {
    Target().SetText(value);
}

// Throws MissingReferenceError like Assign when no text is found.
std::string QuestTextTemplate::Shown() const {
    return Target().GetText();
}

QuestTextTemplate* QuestTextTemplate::MakeCopy() const {
    // Sharing the template's parent places the copy where the template sits, while the template
    // itself is left unchanged.
    return CopyBeside(*this, Object().Parent());
}

} // namespace platform::quests

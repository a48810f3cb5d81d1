/*
 * Fills a row with icon copies and reads them back from the row's children. No separate list of
 * icons is kept, so the children themselves are the record.
 */
#include "platform/quests/QuestIconListTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/quests/QuestIconTemplate.h"
#include "platform/quests/QuestTemplateCopy.h"

namespace platform::quests {

ENGINE_REGISTER(QuestIconListTemplate)

QuestIconTemplate* QuestIconListTemplate::AddIcon(const QuestIconTemplate& iconTemplate) {
    return CopyBeside(iconTemplate, &Object());
}

std::vector<QuestIconTemplate*> QuestIconListTemplate::Icons() const {
    std::vector<QuestIconTemplate*> out;
    // Looks at direct children only; a child without an icon component, or one switched off, is
    // left out.
    for (engine::SceneObject* child : Object().Children())
        if (auto* icon = child->GetComponent<QuestIconTemplate>(); icon && child->ActiveSelf())
            out.push_back(icon);
    return out;
}

QuestIconListTemplate* QuestIconListTemplate::MakeCopy() const {
    return CopyBeside(*this, Object().Parent());
}

} // namespace platform::quests

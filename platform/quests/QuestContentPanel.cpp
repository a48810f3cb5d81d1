/*
 * Builds the visible offer by copying templates and remembers the copies in shown_, so that the
 * next ShowContent or Clear can remove them. Text items each add a copy of their own, while icons
 * gather in one shared row. For Heading, Icon, Body, Icon, shown_ ends up holding the heading, the
 * row and the body, with both icons inside the row.
 */
#include "platform/quests/QuestContentPanel.h"

#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/quests/Quest.h"
#include "platform/quests/QuestIconListTemplate.h"
#include "platform/quests/QuestIconTemplate.h"
#include "platform/quests/QuestTemplateCopy.h"
#include "platform/quests/QuestTextTemplate.h"

namespace platform::quests {

void QuestContentPanel::Reflect(engine::TypeBuilder<QuestContentPanel>& t) {
    t.Field("headingTemplate", &QuestContentPanel::headingTemplate);
    t.Field("bodyTemplate", &QuestContentPanel::bodyTemplate);
    t.Field("iconListTemplate", &QuestContentPanel::iconListTemplate);
    t.Field("iconTemplate", &QuestContentPanel::iconTemplate);
}

ENGINE_REGISTER(QuestContentPanel)

void QuestContentPanel::Clear() {
    RemoveCopies(shown_);
}

void QuestContentPanel::ShowContent(const std::vector<QuestContent>& content) {
    // Without this, a second offer would be added below the first.
    Clear();
    // Lives for one call only, so each new offer with icons starts its own row.
    QuestIconListTemplate* row = nullptr;
    for (const QuestContent& item : content) {
        switch (item.kind) {
        case QuestContent::Kind::Heading:
        case QuestContent::Kind::Body: {
            const QuestTextTemplate* t =
                (item.kind == QuestContent::Kind::Heading ? headingTemplate : bodyTemplate).Get();
            // Leaves the switch, not the loop, so the remaining items are still shown.
            if (!t) break;
            QuestTextTemplate* copy = t->MakeCopy();
            copy->Assign(item.text);
            shown_.emplace_back(&copy->Object());
            break;
        }
        case QuestContent::Kind::Icon: {
            const QuestIconListTemplate* rowTemplate = iconListTemplate.Get();
            const QuestIconTemplate* icon = iconTemplate.Get();
            // Both templates are tested before the row is made, so a missing icon template doesn't
            // leave an empty row behind.
            if (!rowTemplate || !icon) break;
            if (!row) {
                row = rowTemplate->MakeCopy();
                shown_.emplace_back(&row->Object());
            }
            row->AddIcon(*icon)->Assign(item);
            break;
        }
        }
    }
}

std::vector<engine::SceneObject*> QuestContentPanel::Shown() const {
    std::vector<engine::SceneObject*> out;
    // A copy destroyed from elsewhere is skipped, so the result can be shorter than shown_.
    for (const auto& ref : shown_)
        if (engine::SceneObject* o = ref.Get()) out.push_back(o);
    return out;
}

} // namespace platform::quests

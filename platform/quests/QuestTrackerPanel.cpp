/*
 * Shows the active quests and their counters by polling the quest system each frame. Refresh
 * builds the wanted lines, compares them with those of the last rebuild, and on a difference
 * replaces the copies and, if needed, switches the backdrop.
 */
#include "platform/quests/QuestTrackerPanel.h"

#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/quests/QuestSystem.h"
#include "platform/quests/QuestTemplateCopy.h"
#include "platform/quests/QuestTextTemplate.h"

namespace platform::quests {

void QuestTrackerPanel::Reflect(engine::TypeBuilder<QuestTrackerPanel>& t) {
    t.Field("headingTemplate", &QuestTrackerPanel::headingTemplate);
    t.Field("bodyTemplate", &QuestTrackerPanel::bodyTemplate);
    t.Method("Refresh", &QuestTrackerPanel::Refresh);
}

ENGINE_REGISTER(QuestTrackerPanel)

engine::SceneObject* QuestTrackerPanel::ContentPanel() const {
    return Object().Find(kContentPanelName);
}

engine::SceneObject* QuestTrackerPanel::Back() const {
    return Object().Find(kBackName);
}

void QuestTrackerPanel::Start() {
    Refresh();
}

void QuestTrackerPanel::Update() {
    Refresh();
}

void QuestTrackerPanel::Refresh() {
    std::vector<std::string> lines;
    // Runs in step with `lines`: a quest "Hunt" with "Kills" at 1 of 2 gives "Hunt" and "Kills:
    // 1/2" with the flags true and false.
    std::vector<bool> headings;
    int tracked = 0;
    for (QuestInstance* q : QuestSystem::Instances()) {
        if (q->State() != QuestState::Active) continue;
        ++tracked;
        const Quest& quest = q->Definition();
        lines.push_back(quest.title.empty() ? quest.id : quest.title);
        headings.push_back(true);
        for (const auto& counter : q->Counters()) {
            if (counter->Name().empty()) continue;
            lines.push_back(counter->Name() + ": " + std::to_string(counter->Value()) + "/" +
                            std::to_string(counter->MaxValue()));
            headings.push_back(false);
        }
    }
    // Each active quest adds a heading, so stored lines mean a quest was tracked. This must be
    // read before lines_ is replaced below.
    const bool wasTracking = !lines_.empty();
    // The first call passes even with no quests, because refreshed_ is still false; the backdrop
    // then gets its starting state.
    if (refreshed_ && lines == lines_ && headings == headings_) return;

    RemoveCopies(copies_);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QuestTextTemplate* t = (headings[i] ? headingTemplate : bodyTemplate).Get();
        // Without its template a line is not displayed, though Lines() still reports it.
        if (!t) continue;
        QuestTextTemplate* copy = t->MakeCopy();
        copy->Assign(lines[i]);
        copies_.emplace_back(&copy->Object());
    }
    const bool tracking = tracked > 0;
    // After the first pass the backdrop is touched only when tracking starts or stops; going from
    // one quest to two leaves it as it is.
    if (engine::SceneObject* back = Back(); back && (!refreshed_ || tracking != wasTracking))
        back->SetActive(tracking);
    lines_ = std::move(lines);
    headings_ = std::move(headings);
    refreshed_ = true;
}

} // namespace platform::quests

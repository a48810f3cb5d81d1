#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace platform::quests {

class QuestIconListTemplate;
class QuestIconTemplate;
class QuestTextTemplate;
struct QuestContent;

// Shows a quest's offer content from templates, in order: a heading or a body
// is a copy of its text template beside the template; the icons go into one
// copy of the icon-list template (made on the first icon), each a copy of the
// icon template. Content of a kind without a template is left out. Showing
// again, or clearing, takes the previous copies away at once.
class QuestContentPanel : public engine::Component {
    ENGINE_TYPE(QuestContentPanel, engine::Component)
public:
    engine::Ref<QuestTextTemplate> headingTemplate;
    engine::Ref<QuestTextTemplate> bodyTemplate;
    engine::Ref<QuestIconListTemplate> iconListTemplate;
    engine::Ref<QuestIconTemplate> iconTemplate;

    void ShowContent(const std::vector<QuestContent>& content);
    void Clear();
    // The copies shown, in order (the icon row once, where its first icon came).
    std::vector<engine::SceneObject*> Shown() const;

    static void Reflect(engine::TypeBuilder<QuestContentPanel>& t);

private:
    std::vector<engine::Ref<engine::SceneObject>> shown_;
};

} // namespace platform::quests

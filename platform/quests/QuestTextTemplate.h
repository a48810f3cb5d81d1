#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace platform::quests {

// A text template of the quest interface (a heading or a body line): an
// inactive object with a user-interface text, copied for each line shown.
class QuestTextTemplate : public engine::Component {
    ENGINE_TYPE(QuestTextTemplate, engine::Component)
public:
    engine::Ref<engine::Text> text; // unset: the text on the same object

    // Shows `value` in its text; MissingReferenceError when it has none.
    void Assign(const std::string& value);
    std::string Shown() const;
    // A copy beside this template (under its parent), active, at local position zero and scale one.
    QuestTextTemplate* MakeCopy() const;

    static void Reflect(engine::TypeBuilder<QuestTextTemplate>& t);

private:
    engine::Text& Target() const;
};

} // namespace platform::quests

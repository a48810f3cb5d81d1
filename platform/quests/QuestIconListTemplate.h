#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace platform::quests {

class QuestIconTemplate;

// The row template that holds the icons of a quest's offer: a copy of it is
// made on the first icon, and copies of the icon template go into that copy.
class QuestIconListTemplate : public engine::Component {
    ENGINE_TYPE(QuestIconListTemplate, engine::Component)
public:
    // A copy of `iconTemplate` in this row, active, at local position zero and scale one.
    QuestIconTemplate* AddIcon(const QuestIconTemplate& iconTemplate);
    // The icons in the row, in child order.
    std::vector<QuestIconTemplate*> Icons() const;
    // A copy of this row beside it (under its parent), active, at local position zero and scale one.
    QuestIconListTemplate* MakeCopy() const;
};

} // namespace platform::quests

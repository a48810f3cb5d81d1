#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises onClick when clicked with the left button while it is
// active and interactable. Content binds persistent calls:
//   "onClick": [{"target": {"ref": "Canvas"}, "type": "UIMainScene", "method": "ShowPanel", "arg":
//   "SkillPanel"}]
class Button final : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE(Button, Selectable)
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    static void Reflect(TypeBuilder<Button>& t);
};

} // namespace engine

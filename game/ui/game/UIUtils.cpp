/*
 * Keeps slot panels at the wanted number of children and tells whether a text field has the
 * keyboard. Both BalanceCopies overloads forward to one template.
 */
#include "game/ui/game/UIUtils.h"

#include "engine/scene/Asset.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace {

template <class Original>
void Balance(const Original& slotTemplate, int amount, engine::SceneObject& parent) {
    while (parent.ChildCount() < amount) engine::Instantiate(slotTemplate, &parent, false);
    // With 5 children and an amount of 3, children 4 and 3 go. Counting down works whether or not
    // a destroyed child leaves the list at once, and the second test stops a negative amount at
    // child 0.
    for (int i = parent.ChildCount() - 1; i >= amount && i >= 0; --i) engine::Destroy(parent.GetChild(i));
}

} // namespace

void UIUtils::BalanceCopies(const engine::Template& slotTemplate, int amount, engine::SceneObject& parent) {
    Balance(slotTemplate, amount, parent);
}

void UIUtils::BalanceCopies(const engine::SceneObject& slotTemplate, int amount, engine::SceneObject& parent) {
    Balance(slotTemplate, amount, parent);
}

bool UIUtils::AnyInputActive() {
    for (engine::Selectable* selectable : engine::Selectable::AllSelectables())
        if (auto* field = dynamic_cast<engine::InputField*>(selectable); field && field->IsFocused()) return true;
    return false;
}

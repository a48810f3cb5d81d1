#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"

#include <vector>

namespace engine {

class Graphic;

// Base of the controls a player operates (buttons, toggles, sliders, input
// fields). A control is interactable unless switched off; pressing an
// interactable one selects it in the event system. Its selection state
// (normal, highlighted under the pointer, pressed, selected, disabled) is
// what drawing would tint its target graphic by.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_TYPE(Selectable, Component)
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // Every active and enabled control of the loaded scenes.
    static std::vector<Selectable*> AllSelectables();

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    virtual bool IsInteractable() const { return interactable_; }
    bool IsActive() const { return IsActiveAndEnabled(); }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPointerDown() const { return pointerDown_; }
    bool HasSelection() const { return hasSelection_; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

} // namespace engine

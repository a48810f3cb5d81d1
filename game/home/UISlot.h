#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"

namespace Home {

// The base of the catalogue's slots: at start its button's click calls
// ClickSlot and its pointer-event trigger's click calls OnClick (the trigger's
// down, up and exit entries do nothing). The base only logs the two clicks.
class UISlot : public engine::Component {
    ENGINE_TYPE(UISlot, engine::Component)
public:
    static constexpr const char* kClickLog = " ============ ClickSlot 11";
    static constexpr const char* kPointerClickLog = " ============ ClickSlot 22";

    int index = -1;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::EventTrigger> evt_trigger;
    bool selected = false;

    // Caches the trigger and the button of the slot's object.
    void Awake() override;
    // Binds them.
    void Start() override;
    virtual void SelectSlot() {}
    virtual void UnselectSlot() {}
    virtual void ClickSlot();
    virtual void OnClick(engine::PointerEventData& eventData);

    bool IsSelected() const { return selected; }
    // Deactivates the slot's object.
    void Hide();
    void OnDown() {}
    void OnUp() {}
    void OnExit() {}

    static void Reflect(engine::TypeBuilder<UISlot>& t);
};

} // namespace Home

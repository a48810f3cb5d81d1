/*
 * Connects a slot's input components to its click methods. Awake looks the two components up and
 * Start binds whichever were found, so Awake has to run first. ClickSlot and OnClick are virtual,
 * so the listeners bound here reach a derived slot's overrides without binding again.
 */
#include "game/home/UISlot.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace Home {

ENGINE_REGISTER_NAMED(UISlot, "Home::UISlot")

void UISlot::Reflect(engine::TypeBuilder<UISlot>& t) {
    t.Field("index", &UISlot::index);
    t.Field("selected", &UISlot::selected);
    t.Method("ClickSlot", &UISlot::ClickSlot);
}

void UISlot::Awake() {
    evt_trigger = GetComponent<engine::EventTrigger>();
    button = GetComponent<engine::Button>();
}

void UISlot::Start() {
    if (engine::EventTrigger* trigger = evt_trigger.Get()) {
        using Type = engine::EventTriggerType;
        // The trigger passes the base event type, so the cast recovers the pointer data OnClick
        // needs; an event of another kind is dropped.
        trigger->AddListener(Type::PointerClick, [this](engine::BaseEventData& e) {
            if (auto* pointer = dynamic_cast<engine::PointerEventData*>(&e)) OnClick(*pointer);
        });
        trigger->AddListener(Type::PointerDown, [this](engine::BaseEventData&) { OnDown(); });
        trigger->AddListener(Type::PointerUp, [this](engine::BaseEventData&) { OnUp(); });
        trigger->AddListener(Type::PointerExit, [this](engine::BaseEventData&) { OnExit(); });
    }
    // A slot without a button skips this binding and can still answer through its trigger.
    if (engine::Button* b = button.Get()) b->onClick.AddListener([this] { ClickSlot(); });
}

void UISlot::ClickSlot() {
    engine::Log::Info(kClickLog);
}

void UISlot::OnClick(engine::PointerEventData&) {
    engine::Log::Info(kPointerClickLog);
}

void UISlot::Hide() {
    Object().SetActive(false);
}

} // namespace Home

/*
 * Turns pointer presses and drags into calls that carry this area's object. The receiver gets no
 * coordinates in the call; it reads them back through ClickPoint.
 */
#include "game/home/ColorPickClick.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/PointerEventData.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(ColorPickClick)

void ColorPickClick::Reflect(engine::TypeBuilder<ColorPickClick>& t) {
    t.Field("Click", &ColorPickClick::Click);
}

void ColorPickClick::OnPointerDown(engine::PointerEventData& eventData) {
    // Played on the press alone, since a drag raises many events and would repeat the sound.
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    Raise(eventData);
}

void ColorPickClick::OnDrag(engine::PointerEventData& eventData) {
    Raise(eventData);
}

void ColorPickClick::Raise(const engine::PointerEventData& eventData) {
    // Stored before the calls run, because the picker reads this point while handling them.
    clickPoint_ = {eventData.position.x, eventData.position.y, 0.0f};
    // The content's calls get this area's object, so the picker knows which area was touched.
    const engine::MessageArg sender{engine::Ref<engine::SceneObject>(&Object())};
    for (const engine::PersistentCall& call : Click.persistent) call.Call(sender);
}

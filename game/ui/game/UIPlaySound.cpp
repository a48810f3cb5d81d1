/*
 * Plays the assigned clip through the shared audio manager when PlaySound is called by name;
 * without a clip it stays silent.
 */
#include "game/ui/game/UIPlaySound.h"

#include "engine/scene/TypeRegistration.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(UIPlaySound)

void UIPlaySound::Reflect(engine::TypeBuilder<UIPlaySound>& t) {
    t.Field("clipSound", &UIPlaySound::clipSound);
    t.Method("PlaySound", &UIPlaySound::PlaySound);
}

void UIPlaySound::PlaySound() {
    if (clipSound) AudioManager::Instance->PlaySound(clipSound);
}

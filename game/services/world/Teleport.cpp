/*
 * Runs the teleport as a timed sequence: TeleportStart shows the effect and queues the other two
 * steps by name. Those strings match the names registered in Reflect, so a renamed method has to
 * change in both places. The destination and caster are read only when the move happens.
 */
#include "game/services/world/Teleport.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/audio/AudioManager.h"

ENGINE_REGISTER(Teleport)

void Teleport::Reflect(engine::TypeBuilder<Teleport>& t) {
    t.Field("targetPostion", &Teleport::targetPostion);
    t.Field("effectObj", &Teleport::effectObj);
    t.Field("TelportClip", &Teleport::TelportClip);
    t.Field("caster", &Teleport::caster);
    t.Method("TeleportStart", &Teleport::TeleportStart);
    t.Method("PlaySound", &Teleport::PlaySound);
    t.Method("TeleportDur", &Teleport::TeleportDur);
}

void Teleport::TeleportStart() {
    if (effectObj) effectObj->SetActive(true);
    // Both delays count from this call, so the sound starts half a second before the move.
    Invoke("PlaySound", kSoundDelay);
    Invoke("TeleportDur", kMoveDelay);
}

void Teleport::PlaySound() {
    AudioManager::Instance->PlaySound(TelportClip);
}

void Teleport::TeleportDur() {
    if (caster)
        caster->SetPosition(targetPostion);
    else
        engine::Log::Warning("Teleport '" + Object().Name() + "': the caster is gone; nobody was moved");
    engine::Destroy(&Object());
}

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The teleport marker: created at the caster by the teleport skill, given its
// destination by the world map, then shown for a moment before it moves the
// caster and removes itself. Both delays run on the game clock.
class Teleport : public engine::Component {
    ENGINE_TYPE(Teleport, engine::Component)
public:
    static constexpr float kSoundDelay = 2.5f;
    static constexpr float kMoveDelay = 3.0f;

    engine::Vector3 targetPostion;
    engine::Ref<engine::SceneObject> effectObj;
    engine::AssetRef<engine::AudioClip> TelportClip;
    engine::Ref<engine::SceneObject> caster;

    // Shows the effect; the sound follows 2.5 s later and the move 3 s later.
    void TeleportStart();
    void PlaySound();
    // Moves the caster to the destination and destroys the marker. A caster
    // gone by then is not moved (logged); the marker goes all the same.
    void TeleportDur();

    static void Reflect(engine::TypeBuilder<Teleport>& t);
};

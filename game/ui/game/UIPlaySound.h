/*
 * Declares a component that holds one shared clip and the parameterless method a button calls to
 * play it.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <memory>

// Plays a clip from a button.
class UIPlaySound : public engine::Component {
    ENGINE_TYPE(UIPlaySound, engine::Component)
public:
    std::shared_ptr<engine::AudioClip> clipSound;

    void PlaySound();

    static void Reflect(engine::TypeBuilder<UIPlaySound>& t);
};

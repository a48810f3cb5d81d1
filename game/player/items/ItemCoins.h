#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/pool/Pool.h"
#include "game/player/items/Interactable.h"

#include <memory>
#include <string>

// A pooled coin: each time the pool hands it out it plays its sound, switches
// its collider on and goes back to the pool 15 seconds later; collected first,
// it pays 5 coins and goes back at once.
class ItemCoins : public engine::Component, public Interactable {
    ENGINE_TYPE(ItemCoins, engine::Component)
public:
    static constexpr int kCoins = 5;
    static constexpr float kHideDelay = 15.0f;
    static constexpr const char* kPoolName = "EffectPool";

    std::shared_ptr<engine::AudioClip> CoinSound;
    std::shared_ptr<engine::AudioClip> CoinSound2;
    // The pool it returns to, found by name on first need.
    engine::Ref<platform::pool::Pool> EffectPool;

    void OnEnable() override;
    bool IsInteractable() override { return true; }
    std::string GetInteractionText() override { return ""; }
    void OnInteract(engine::SceneObject& player) override;
    // Back to the pool, under the pool's object.
    void DelayHide();

    static void Reflect(engine::TypeBuilder<ItemCoins>& t);
};

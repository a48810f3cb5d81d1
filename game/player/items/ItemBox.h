/*
 * Declares a pickup that can be collected once, since collecting it destroys its object.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/player/items/Interactable.h"

#include <memory>
#include <string>

// A coin box: pays 10 to 29 coins and is gone.
class ItemBox : public engine::Component, public Interactable {
    ENGINE_TYPE(ItemBox, engine::Component)
public:
    // Both ends are inclusive; OnInteract adds 1 to the upper one for the random range.
    static constexpr int kLeastCoins = 10;
    static constexpr int kMostCoins = 29;

    // Played on collection; the sound at the start is a separate cue.
    std::shared_ptr<engine::AudioClip> CoinSound;

    // Plays "DropItemShow".
    void Start() override;
    bool IsInteractable() override { return true; }
    std::string GetInteractionText() override { return ""; }
    void OnInteract(engine::SceneObject& player) override;

    static void Reflect(engine::TypeBuilder<ItemBox>& t);
};

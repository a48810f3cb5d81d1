#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/ui/game/RewardedAdChoice.h"

#include <string>

// The game-over panel of the game scene: pay coins or watch a rewarded
// advertisement to revive, or leave. Its coin label follows the balance while
// the panel is open.
class UIGameOver : public engine::Component, public LoggedVideoListener {
    ENGINE_TYPE(UIGameOver, engine::Component)
public:
    engine::Ref<engine::Text> GoldText;

    void OnEnable() override;
    void OnDisable() override;

    // Too few coins open the hub's no-coin panel; else the price is paid and the hub revives.
    void Revival();
    // A rewarded advertisement for a revival (the hub's choice of ad).
    void WatchAds();
    // The close of the mobile rewarded ad: the revival only when the reward was earned.
    void RewardAdsCall();
    // Saves full health and mana for the next visit and leaves the scene.
    void Exit();

    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    static void Reflect(engine::TypeBuilder<UIGameOver>& t);

private:
    void RefreshGold();
    void Revive();

    engine::ListenerId coinListener_ = 0;
};

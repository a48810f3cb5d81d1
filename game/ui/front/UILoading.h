#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/VideoAdsListeners.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AsyncOperation;
}
class MobileAdsManager;

// A loading screen: loads its target scene with activation held while a bar
// (with a travelling marker and a percentage) runs to full, shows a random
// tip, and, when the screen may show ads and the pacing allows, shows one
// video or interstitial before the new scene becomes active.
//
// It never hangs: a bar speed that is not a positive number is bad content
// (an error, and the default speed); a target that cannot be loaded sends the
// player to the preparation hub (or quits when the hub itself failed); an
// advertisement that has not ended AdTimeout seconds of unscaled time after
// its show releases the scene with a warning.
class UILoading : public engine::Component, public platform::ads::IVideoAdsShowListener {
    ENGINE_TYPE(UILoading, engine::Component)
public:
    static constexpr float kDefaultProgressBarSpeed = 2.0f;
    static constexpr float kDefaultAdTimeout = 30.0f;
    // The load holds here until activation is allowed.
    static constexpr float kLoadedProgress = 0.9f;

    engine::Ref<engine::Image> LoadingImage;
    // A small creature picture that travels along the bar (optional).
    engine::Ref<engine::SceneObject> DinoPos;
    float StartPosX = 0.0f;
    float LengthX = 0.0f;
    engine::Vector3 SetVec;
    float ProgressBarSpeed = kDefaultProgressBarSpeed;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Text> PointsText; // optional
    std::vector<std::string> PointString{"Sliding screen to rotate camera", "Use props in time"};
    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    std::string _sceneToLoad = "GameScene";
    float _fillTarget = 0.0f;
    bool ShowAds = false;
    // Seconds of unscaled time an advertisement may take before the scene goes on without it.
    float AdTimeout = kDefaultAdTimeout;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Coroutine LoadAsynchronously();
    // Moves `from` toward `to` by `amount`, never past it.
    static float Approach(float from, float to, float amount);
    // The paced advertisement before the scene is released.
    void CompleteLoad();
    void OnInterstitialClosed();

    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string& placementId) override;
    void OnVideoAdsShowClick(const std::string& placementId) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    // The whole percentage the text shows for a fill ("99%" for 0.999).
    static std::string PercentText(float fill);
    // The scene was released (activation allowed).
    bool Released() const { return released_; }

    static void Reflect(engine::TypeBuilder<UILoading>& t);

private:
    void ShowVideo(MobileAdsManager& ads);
    void ShowInterstitial(MobileAdsManager& ads);
    void WaitForAd();
    void AllowActivation();
    void LoadFailed(const std::string& reason);
    std::string Where() const;

    bool released_ = false;
    bool waitingForAd_ = false;
    double adShownAt_ = 0.0;
};

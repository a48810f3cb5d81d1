/*
 * Drives a scene change from two sides that meet in the fill of LoadingImage. The coroutine
 * LoadAsynchronously loads the target with activation held and writes _fillTarget, while Update
 * moves the bar, the marker and the percentage toward it. Once the bar is full, the coroutine
 * either releases the scene or calls CompleteLoad for an advertisement. The close, completion,
 * failure or timeout of that advertisement leads to AllowActivation, which releases the scene
 * once. A load that fails goes to LoadFailed before an advertisement is considered.
 */
#include "game/ui/front/UILoading.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SceneNames.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/ui/game/RewardedAdChoice.h"
#include "platform/ads/VideoAds.h"

#include <algorithm>

ENGINE_REGISTER(UILoading)

void UILoading::Reflect(engine::TypeBuilder<UILoading>& t) {
    t.Field("LoadingImage", &UILoading::LoadingImage);
    t.Field("DinoPos", &UILoading::DinoPos);
    t.Field("StartPosX", &UILoading::StartPosX);
    t.Field("LengthX", &UILoading::LengthX);
    t.Field("SetVec", &UILoading::SetVec);
    t.Field("ProgressBarSpeed", &UILoading::ProgressBarSpeed);
    t.Field("ProgressText", &UILoading::ProgressText);
    t.Field("PointsText", &UILoading::PointsText);
    t.Field("PointString", &UILoading::PointString);
    t.Field("_sceneToLoad", &UILoading::_sceneToLoad);
    t.Field("_fillTarget", &UILoading::_fillTarget);
    t.Field("ShowAds", &UILoading::ShowAds);
    t.Field("AdTimeout", &UILoading::AdTimeout);
    t.Method("CompleteLoad", &UILoading::CompleteLoad);
    t.Method("OnInterstitialClosed", &UILoading::OnInterstitialClosed);
}

std::string UILoading::Where() const {
    const engine::Scene* scene = Object().GetScene();
    return "loading screen of scene '" + (scene ? scene->Name() : std::string()) + "'";
}

void UILoading::Start() {
    // With a speed of zero, below zero or not a number the fill would never reach 1, and
    // LoadAsynchronously would wait for it forever. The error is logged before the replacement so
    // that it still shows the bad value.
    if (!(ProgressBarSpeed > 0.0f)) { // also not a number
        engine::Log::Error(Where() + ": ProgressBarSpeed must be a positive number, not " +
                           engine::FormatFloat(ProgressBarSpeed) + "; using " +
                           engine::FormatFloat(kDefaultProgressBarSpeed));
        ProgressBarSpeed = kDefaultProgressBarSpeed;
    }
    if (!_sceneToLoad.empty()) StartCoroutine(LoadAsynchronously());
    if (!PointString.empty()) {
        const int tip = engine::Random::Range(0, static_cast<int>(PointString.size()));
        if (PointsText) PointsText->SetText(PointString[tip]);
    }
}

// Clamping with min and max lands on `to` itself, not near it. LoadAsynchronously needs that,
// since it compares the fill with 1.0f exactly. At speed 2 and a frame of 0.02 s the amount is
// 0.04, so 0.98 becomes 1.0 and not 1.02.
float UILoading::Approach(float from, float to, float amount) {
    return from < to ? std::min(from + amount, to) : std::max(from - amount, to);
}

std::string UILoading::PercentText(float fill) {
    return std::to_string(static_cast<int>(fill * 100.0f)) + "%";
}

void UILoading::Update() {
    const float fill = Approach(LoadingImage->FillAmount(), _fillTarget, engine::Time::DeltaTime() * ProgressBarSpeed);
    LoadingImage->SetFillAmount(fill);
    ProgressText->SetText(PercentText(fill));
    if (DinoPos) {
        // With StartPosX -200 and LengthX 400, a fill of 0.75 puts the marker at x 100; its own y
        // is kept.
        SetVec = engine::Vector3(StartPosX + LengthX * fill, DinoPos->LocalPosition().y, 0.0f);
        DinoPos->SetLocalPosition(SetVec);
    }
    // With AdTimeout 30, an advertisement shown at 12 s is given up in the first Update at 42 s or
    // later. AllowActivation clears waitingForAd_, so the warning comes once.
    if (waitingForAd_ && engine::Time::UnscaledTimeAsDouble() - adShownAt_ >= AdTimeout) {
        engine::Log::Warning(Where() + ": the advertisement has not ended " + engine::FormatFloat(AdTimeout) +
                             " s after its show; loading '" + _sceneToLoad + "' without it");
        if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->InterstitialClosed.Unsubscribe(*this);
        AllowActivation();
    }
}

void UILoading::OnDestroy() {
    // The subscribed handler captures this component, so it must not stay subscribed after the
    // component is gone.
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->InterstitialClosed.Unsubscribe(*this);
}

engine::Coroutine UILoading::LoadAsynchronously() {
    _asyncOperation = engine::SceneManager::LoadSceneAsync(_sceneToLoad);
    if (!_asyncOperation) {
        LoadFailed("there is no such scene");
        co_return;
    }
    _asyncOperation->SetAllowSceneActivation(false);
    while (_asyncOperation->Progress() < kLoadedProgress) {
        _fillTarget = _asyncOperation->Progress();
        co_await engine::NextFrame();
    }
    if (_asyncOperation->Failed()) {
        _asyncOperation->SetAllowSceneActivation(true); // ends the failed load
        LoadFailed("its content could not be loaded");
        co_return;
    }
    // Progress stops at 0.9 while activation is held, so the last tenth of the bar is set from
    // here. Update walks the fill to the end while this coroutine waits.
    _fillTarget = 1.0f;
    while (LoadingImage->FillAmount() != 1.0f) co_await engine::NextFrame();
    // Asking the pacing counts an occasion, so only a screen that may show ads asks.
    if (ShowAds && PrefsKey::CanShowAds())
        CompleteLoad();
    else
        AllowActivation();
}

void UILoading::LoadFailed(const std::string& reason) {
    const bool hubFailed = _sceneToLoad == SceneNames::PrepareScene;
    engine::Log::Error(Where() + ": scene '" + _sceneToLoad + "' could not be loaded (" + reason + "); " +
                       (hubFailed ? "quitting" : "going back to '" + std::string(SceneNames::PrepareScene) + "'"));
    if (hubFailed) {
        engine::Application::Quit();
        return;
    }
    // The hub is loaded the same way, so a hub that fails too ends the run rather than the screen.
    _sceneToLoad = std::string(SceneNames::PrepareScene);
    StartCoroutine(LoadAsynchronously());
}

// Draws which kind of advertisement is tried first and falls back to the other. With neither
// ready, or no manager, the scene is released at once. The pacing was asked by LoadAsynchronously
// and is not asked again here.
void UILoading::CompleteLoad() {
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    const bool videoFirst = engine::Random::Range(0, 2) == 0;
    if (videoFirst) {
        if (ads && ads->IsVideoReady())
            ShowVideo(*ads);
        else if (ads && ads->IsInterstitialReady())
            ShowInterstitial(*ads);
        else
            AllowActivation();
    } else {
        if (ads && ads->IsInterstitialReady())
            ShowInterstitial(*ads);
        else if (ads && ads->IsVideoReady())
            ShowVideo(*ads);
        else
            AllowActivation();
    }
}

void UILoading::ShowVideo(MobileAdsManager& ads) {
    PrefsKey::AddAdsNumber();
    // The watch starts before Show so that a callback arriving inside that call can clear it; set
    // afterwards, it would run on after the scene was released.
    WaitForAd();
    platform::ads::VideoAds::Show(ads.VideoPlacement, this);
}

void UILoading::ShowInterstitial(MobileAdsManager& ads) {
    PrefsKey::AddAdsNumber();
    WaitForAd();
    ads.InterstitialClosed.Subscribe(*this, [this] { OnInterstitialClosed(); });
    ads.ShowInterstitial();
}

void UILoading::WaitForAd() {
    waitingForAd_ = true;
    adShownAt_ = engine::Time::UnscaledTimeAsDouble();
}

void UILoading::OnInterstitialClosed() {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->InterstitialClosed.Unsubscribe(*this);
    AllowActivation();
}

void UILoading::AllowActivation() {
    // Cleared ahead of the early return, so the timeout stops in either case. The released_ flag
    // lets later calls do nothing, such as when a video ends after its timeout.
    waitingForAd_ = false;
    if (released_) return;
    released_ = true;
    if (_asyncOperation) _asyncOperation->SetAllowSceneActivation(true);
}

// Any end of a video show releases the scene; the placement is loaded again every time.
void UILoading::OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                                      const std::string& message) {
    RewardedAdChoice::ShowFailed(placementId, error, message);
    AllowActivation();
}

// The start of playback does not restart the timeout, which counts from WaitForAd.
void UILoading::OnVideoAdsShowStart(const std::string& placementId) {
    RewardedAdChoice::ShowStarted(placementId);
}

void UILoading::OnVideoAdsShowClick(const std::string& placementId) {
    RewardedAdChoice::ShowClicked(placementId);
}

void UILoading::OnVideoAdsShowComplete(const std::string& placementId,
                                       platform::ads::VideoAdsShowCompletionState state) {
    RewardedAdChoice::ShowEnded(placementId, state);
    AllowActivation();
}

/*
 * Drives the fade overlay, both alone and around a scene load. FadeInAction, FadeOutAction and
 * AutoHide are chained by timed calls, while LoadScene holds the new scene back until DelayLoad
 * has waited out the fade. isAutoFadeOut carries the wish to fade out from LoadScene to the scene
 * change listener, which Awake adds and OnDestroy removes.
 */
#include "game/ui/front/UILoadAnimator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"

#include <string_view>

ENGINE_REGISTER(UILoadAnimator)

engine::Ref<UILoadAnimator> UILoadAnimator::Instance;

void UILoadAnimator::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UILoadAnimator::ResetRunValues)

void UILoadAnimator::Reflect(engine::TypeBuilder<UILoadAnimator>& t) {
    t.Field("Ani", &UILoadAnimator::Ani);
    t.Field("Panel_Load", &UILoadAnimator::Panel_Load);
    t.Field("isAutoFadeOut", &UILoadAnimator::isAutoFadeOut);
    t.Method("FadeOutAction", &UILoadAnimator::FadeOutAction);
    t.Method("AutoHide", &UILoadAnimator::AutoHide);
}

void UILoadAnimator::Awake() {
    Instance = this;
    sceneListener_ = engine::SceneManager::Instance().activeSceneChanged.AddListener(
        [this](const std::string& previous, const std::string& changed) { ActiveSceneChanged(previous, changed); });
}

void UILoadAnimator::OnDestroy() {
    // The scene manager outlives every scene's objects.
    engine::SceneManager::Instance().activeSceneChanged.RemoveListener(sceneListener_);
}

float UILoadAnimator::GetAnimationClipLength(const std::string&) {
    // Stays 0 without a controller or a matching clip, so the result is then just the margin; a 1
    // s clip gives 1.5 s.
    float length = 0.0f;
    if (const auto& controller = Ani->Controller())
        for (const engine::AnimationClip& clip : controller->AnimationClips())
            if (clip.name == kFadeIn || clip.name == kFadeOut) length = clip.length;
    engine::Log::Info("time == " + engine::FormatFloat(length));
    return length + kFadeMargin;
}

void UILoadAnimator::FadeInAction(bool autoFadeOut, float delayTime) {
    if (!Panel_Load->ActiveSelf()) Panel_Load->SetActive(true);
    Ani->SetTrigger(kFadeIn);
    // With a 1 s clip and a delay of 2 the fade out starts after 1 + 0.5 + 2 = 3.5 s. Without
    // autoFadeOut the overlay stays up until something else removes it.
    if (autoFadeOut) Invoke("FadeOutAction", GetAnimationClipLength(kFadeIn) + delayTime);
}

void UILoadAnimator::FadeOutAction() {
    Panel_Load->SetActive(true);
    Ani->SetTrigger(kFadeOut);
    // Hiding waits for the fade's length, because switching the panel off at once would cut the
    // fade short.
    Invoke("AutoHide", GetAnimationClipLength(kFadeOut));
}

void UILoadAnimator::AutoHide() {
    Panel_Load->SetActive(false);
}

void UILoadAnimator::LoadScene(const std::string& sceneName, bool autoHide) {
    Panel_Load->SetActive(true);
    Ani->SetTrigger(kFadeIn);
    asyn = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!asyn) { // logged by the scene manager; nothing is coming, so the overlay goes
        // Cleared so that a later scene change does not start a second fade out for this failed
        // load.
        isAutoFadeOut = false;
        FadeOutAction();
        return;
    }
    // Holds a quickly loaded scene back, so it cannot appear before the overlay has covered the
    // screen.
    asyn->SetAllowSceneActivation(false);
    // Set before the coroutine lets the scene in, so the listener finds it ready. It is the
    // opposite of autoHide: either DelayLoad hides the overlay or the listener fades it out, not
    // both.
    isAutoFadeOut = !autoHide;
    StartCoroutine(DelayLoad(GetAnimationClipLength(kFadeIn), autoHide));
}

engine::Coroutine UILoadAnimator::DelayLoad(float hideTime, bool isHide) {
    co_await engine::WaitForSeconds(hideTime);
    asyn->SetAllowSceneActivation(true);
    if (isHide) Panel_Load->SetActive(false);
}

void UILoadAnimator::ActiveSceneChanged(const std::string&, const std::string&) {
    if (!isAutoFadeOut) return;
    // Cleared first, so one load leads to one fade out and later scene changes are ignored.
    isAutoFadeOut = false;
    FadeOutAction();
}

#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
}

// A scene's fade to and from black: a full-screen overlay driven by an
// animator with the triggers (and clips) "FadeIn" and "FadeOut". It can load
// a scene behind the fade and fade out again once the new scene is active.
class UILoadAnimator : public engine::Component {
    ENGINE_TYPE(UILoadAnimator, engine::Component)
public:
    static constexpr const char* kFadeIn = "FadeIn";
    static constexpr const char* kFadeOut = "FadeOut";
    // Added to the clip's length; the whole fade length when there is no clip.
    static constexpr float kFadeMargin = 0.5f;

    // The overlay of the running scene; reads as missing once its scene is gone.
    static engine::Ref<UILoadAnimator> Instance;

    engine::Ref<engine::Animator> Ani;
    engine::Ref<engine::SceneObject> Panel_Load;
    bool isAutoFadeOut = false;
    std::shared_ptr<engine::AsyncOperation> asyn;

    void Awake() override;
    void OnDestroy() override;

    // Shows the overlay and fades in; with `autoFadeOut`, fades out again after
    // the fade length and `delayTime` more seconds.
    void FadeInAction(bool autoFadeOut, float delayTime);
    void FadeOutAction();
    void AutoHide();
    // Fades in and loads `sceneName` behind the overlay; the scene is let in after
    // the fade length. With `autoHide` the overlay then hides; otherwise it
    // fades out once the new scene is active.
    void LoadScene(const std::string& sceneName, bool autoHide);
    // The last "FadeIn" or "FadeOut" clip of the animator's graph sets the length,
    // whichever name is asked; plus half a second (half a second with neither).
    float GetAnimationClipLength(const std::string& clipName);
    engine::Coroutine DelayLoad(float hideTime, bool isHide);
    void ActiveSceneChanged(const std::string& previous, const std::string& changed);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UILoadAnimator>& t);

private:
    engine::ListenerId sceneListener_ = 0;
};

// Status update, culling, the frame clock and freezing.
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/FrameClock.h"
#include "platform/hud_nav/HudNavigationElement.h"

#include <cmath>

namespace {

// An unseen creature farther than this from the main camera stops being simulated.
constexpr float kCullDistance = 100.0f;
// An unseen, inactive auto-hiding creature at least this far away and this long
// after its spawn is taken out of the scene.
constexpr float kAutoHideDistance = 200.0f;
constexpr float kAutoHideDelay = 20.0f;
constexpr int kBaseLayer = 0;

float CameraDistance(const engine::SceneObject& object) {
    const engine::Camera& camera = engine::Require(engine::Camera::Main(), "main camera");
    return engine::Vector3::Distance(camera.Object().Position(), object.Position());
}

} // namespace

void Creature::StatusUpdate() {
    // Visibility.
    IsVisible = false;
    if (IsPlayer || IsAlwaysVisible) {
        IsVisible = true;
    } else {
        for (const auto& mesh : rend) {
            if (mesh->IsVisible()) {
                IsVisible = true;
                break;
            }
        }
    }
    if (main->IsPause) IsVisible = false;

    if (FrozenJudge()) return;

    // Activity.
    if (main->RealtimeGame || IsVisible) {
        IsActive = true;
        anm->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    } else if (!IsActive) {
        if (IsAutoHide && engine::Time::GameTime() - AutoHideTime >= kAutoHideDelay &&
            CameraDistance(Object()) >= kAutoHideDistance) {
            platform::hud_nav::HudNavigationElement::SetPivotActive(Object(), false);
            FollowBlood->Hide();
            RemovePlayer();
        }
        return;
    } else {
        const bool paused = main->IsPause;
        if (paused || CameraDistance(Object()) > kCullDistance) {
            IsActive = false;
            anm->SetCullingMode(engine::AnimatorCullingMode::CullCompletely);
            // A corpse that falls out of view far away is not kept.
            if (!paused && behavior == kDeadBehavior) RemovePlayer();
            return;
        }
    }

    // The state the species dispatch on, and the frame clock.
    anm->SetSpeed(AnimSpeed);
    if (anm->GetNextAnimatorClipInfoCount(kBaseLayer) > 0)
        OnAnm = anm->GetNextAnimatorStateInfo(kBaseLayer);
    else if (anm->GetCurrentAnimatorClipInfoCount(kBaseLayer) > 0)
        OnAnm = anm->GetCurrentAnimatorStateInfo(kBaseLayer);

    FrameClock::Step(currframe, lastframe, anm->GetAnimatorTransitionInfo(kBaseLayer).NormalizedTime(),
                     OnAnm.NormalizedTime());

    UpdateHelath();

    // The health display follows a change of health.
    if (IsActive && beforeHealth != Health) {
        beforeHealth = Health;
        if (!IsPlayer && !IsFollower && FollowBlood) {
            if (Health > 0.0f)
                FollowBlood->Show();
            else
                FollowBlood->Hide();
        }
        SetBlood();
    }
}

bool Creature::FrozenJudge() {
    if (!isFrozen) return false;
    if (beforeHealth != Health) {
        beforeHealth = Health;
        if (Health > 0.0f)
            FollowBlood->Show();
        else
            FollowBlood->Hide();
        SetBlood();
    }
    if (lastHit != 0.0f) lastHit -= 1.0f;
    if (Health > 0.0f) return true;
    // Killed while frozen: released, so this status update handles the death.
    Frozen(false);
    return false;
}

void Creature::Frozen(bool _Frozen) {
    isFrozen = _Frozen;
    IsActive = !_Frozen;
    UseAI = !_Frozen;
    using C = engine::RigidbodyConstraints;
    body->SetConstraints(_Frozen ? C::FreezeAll : C::FreezeRotationX | C::FreezeRotationZ);
}

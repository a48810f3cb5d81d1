#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/LocalChangeMarks.h"
#include "engine/scene/Ref.h"

#include <limits>
#include <string_view>
#include <vector>

namespace engine {

class Renderer;

enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

template <>
struct EnumNames<AnimatorCullingMode> {
    static constexpr std::pair<const char*, AnimatorCullingMode> values[] = {
        {"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
        {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms},
        {"CullCompletely", AnimatorCullingMode::CullCompletely},
    };
};

// Plays an animator graph (AnimatorController) on the object's rig.
//
// Timing: the animator updates once per rendered frame, after Update, the
// delayed calls and the coroutines, and before LateUpdate, by the scaled frame
// time times Speed(). Fixed steps read the state as the last frame's update
// left it; parameters written in a fixed step or in Update take effect at the
// next animator update. There are no clip curves: each update, after the state
// machine has advanced, every bone of the rig (each object below the
// animator's object, as it was when the animator woke or was last rebound) is
// put back to its rest local position and rotation, so the turns that
// LateUpdate adds on top never accumulate.
//
// State machine, per layer and update: the current state's normalised time
// advances by dt * speed * state speed / clip length (a state without a clip
// counts as one second long). Outside a transition the any-state transitions
// are tried first, then the current state's own, in their order; the first
// whose conditions hold and whose exit time is reached starts. An exit time
// below 1 on a looping clip is reached each time the cycle passes it; otherwise
// once the normalised time is at or past it. Starting a transition consumes the
// triggers its conditions test. A transition of duration 0 switches at once;
// otherwise both states advance until its own normalised time reaches 1, and
// no further transition starts meanwhile. Triggers no transition uses stay set.
//
// Enabling the animator (again) starts every layer at its default state with
// the graph's parameter defaults, unless KeepStateOnDisable() is set.
// Writing a parameter the graph lacks, or of another type, does nothing (a
// warning is logged once per graph and name). While CullingMode() is
// CullCompletely and no renderer below the animator is visible, nothing
// updates; with CullUpdateTransforms the states advance but the bones are not
// reset.
class Animator : public Component {
    ENGINE_TYPE(Animator, Component)
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    ~Animator() override;

    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimatorController> controller);
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorCullingMode CullingMode() const { return cullingMode_; }
    void SetCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
    bool KeepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // ---- parameters, by name or by StringToHash of the name
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;
    int ParameterCount() const;
    static int StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // ---- states
    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a transition leads to; no state outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // The clip of the current (next) state with its blend weight; empty for a state without a clip.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;
    int GetCurrentAnimatorClipInfoCount(int layer) const;
    int GetNextAnimatorClipInfoCount(int layer) const;
    bool HasState(int layer, int stateHash) const;
    // Switches to the state at once (ending any transition), at `normalizedTime`
    // (0 when kKeepTime, or the current time when the state is already playing).
    // `layer` -1 takes the first layer that has the state. Unknown states log a warning.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Sets the normalised time of the layer's current state (tests and tools).
    void SetStateNormalizedTime(double normalizedTime, int layer = 0);

    // One update by `deltaTime` seconds (before Speed()): the state machines, then the rig reset.
    void Advance(float deltaTime, bool resetRig = true);
    // Puts every bone of the rig back to its rest pose.
    void ResetRig();
    // Takes the objects now below the animator, in their current pose, as the rig; restarts the states.
    void Rebind();
    int BoneCount() const { return static_cast<int>(bones_.size()); }
    // True while some renderer below the animator is visible.
    bool HasVisibleRenderer() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int current = 0;
        double time = 0.0; // normalised
        int next = -1;
        double nextTime = 0.0;
        const AnimatorStateTransition* transition = nullptr;
        bool transitionFromAnyState = false;
        int transitionSource = -1;
        double transitionElapsed = 0.0; // seconds
        double transitionDuration = 0.0;
    };
    struct Bone {
        Ref<SceneObject> object;
        Vector3 position;
        Quaternion rotation;
    };

    void Initialize();
    void CaptureRig();
    void ReleaseRig();
    int Parameter(std::string_view name, AnimatorControllerParameterType type) const;
    template <class Key>
    Value* Slot(Key key, AnimatorControllerParameterType type) const;
    int Parameter(int id, AnimatorControllerParameterType type) const;
    void Warn(const std::string& what) const;
    double StateRate(int layer, int state) const; // normalised time per second of animator time
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitReached(const AnimatorStateTransition& t, int layer, int state, double before,
                     double after) const;
    void StartTransition(int layer, const AnimatorStateTransition& t, bool fromAnyState);
    void AdvanceLayer(int layer, double dt);
    AnimatorStateInfo Info(int layer, int state, double time) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool keepStateOnDisable_ = false;

    bool initialized_ = false;
    bool rigCaptured_ = false;
    const AnimatorController* initializedFor_ = nullptr;
    mutable std::vector<Value> values_;
    std::vector<LayerState> layers_;
    std::vector<Bone> bones_;
    // The reset visits only the bones that may be off their rest pose: those whose local
    // transform changed since the last reset (the bones this rig watches mark themselves),
    // and, at every reset, those it cannot watch (another rig watches them) or whose rest
    // pose never compares equal to itself (a NaN). Every other bone is still at its rest
    // pose, where the reset would change nothing.
    LocalChangeMarks changed_;
    std::vector<std::uint64_t> alwaysReset_; // bit per bone, as in changed_; empty when there are none
    std::vector<Ref<Renderer>> renderers_;
    mutable bool warnedNoController_ = false;
};

} // namespace engine

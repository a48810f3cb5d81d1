/*
 * Runs an animator graph for one object and returns the bones below it to their rest pose.
 * Initialize builds values_ and layers_ in the order of the graph's parameters and layers, so an
 * index from the graph addresses them directly. Callers write parameters through Slot; Advance
 * then steps each layer, where conditions read those values and may start a transition, and resets
 * the rig last. CaptureRig must have recorded the bones before a reset can do anything, and
 * Initialize must run again whenever the graph changes; Advance checks both.
 */
#include "engine/animation/Animator.h"

#include "engine/World.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {

ENGINE_REGISTER(Animator)

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // Binds straight to the member, not to SetController, so a graph set through this field is
    // noticed only by the comparisons of initializedFor_ with controller_.
    t.Field("controller", &Animator::controller_);
    t.Field("speed", &Animator::speed_);
    t.Field("cullingMode", &Animator::cullingMode_);
    t.Field("keepAnimatorStateOnDisable", &Animator::keepStateOnDisable_);
}

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    CaptureRig();
}

void Animator::OnEnable() {
    // State survives a disable only if it was asked for and the graph is still the one values_ and
    // layers_ were built from.
    if (!initialized_ || !keepStateOnDisable_ || initializedFor_ != controller_.get()) Initialize();
    World::Current().System<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // Uses the lookups that can give null, so disabling without a world or an animator system does
    // nothing and does not create the system.
    if (World* w = World::TryCurrent())
        if (auto* s = w->FindSystem<AnimatorSystem>()) s->Remove(*this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Restarts even when the same graph is passed again. Layer states hold pointers into the old
    // graph's transitions, so they have to be rebuilt here.
    Initialize();
}

void Animator::Initialize() {
    initialized_ = true;
    initializedFor_ = controller_.get();
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    // All three defaults are copied whatever the parameter's type; the type later decides which
    // member is used. Triggers live in b, like bools.
    for (const AnimatorControllerParameter& p : controller_->Parameters()) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.defaultBool;
        values_.push_back(v);
    }
    for (const AnimatorControllerLayer& l : controller_->Layers()) {
        LayerState s;
        s.current = l.defaultState;
        layers_.push_back(s);
    }
}

Animator::~Animator() {
    // Watched objects can outlive the animator and would go on marking changed_, so the watches
    // end first.
    ReleaseRig();
}

void Animator::ReleaseRig() {
    // Bones whose object is gone give null and need no unwatching. This loop needs the old bones_,
    // so it runs before the list is cleared.
    for (const Bone& bone : bones_)
        if (SceneObject* o = bone.object.Get()) o->UnwatchLocalChanges(changed_);
    bones_.clear();
}

void Animator::CaptureRig() {
    rigCaptured_ = true;
    // Old watches carry indices into the old bones_, so they are dropped before the list is
    // rebuilt.
    ReleaseRig();
    // Walks depth first, parent before children, and leaves out the animator's own object.
    // Children A (with child A1) and B become bones 0, 1 and 2. The lambda receives itself as an
    // argument in order to recurse.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        for (SceneObject* child : o.Children()) {
            bones_.push_back({Ref<SceneObject>(child), child->LocalPosition(), child->LocalRotation()});
            self(self, *child);
        }
    };
    visit(visit, Object());
    // The marks must have room for every bone before the first watch is registered, since a
    // watched bone marks itself by its index.
    changed_.Reset(bones_.size());
    alwaysReset_.clear(); // stays empty while every bone is watched
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = bones_[i];
        const Quaternion rest = bone.rotation.Normalized();
        // A NaN in the rest pose makes every reset write the bone again.
        const bool settles = bone.position == bone.position && rest == rest;
        if (settles && bone.object->WatchLocalChanges(changed_, static_cast<std::uint32_t>(i))) continue;
        // The first bone that needs it creates the words as zeros; later calls keep the size and
        // the bits already set. Bone 70 lands in word 1, bit 6.
        alwaysReset_.resize(changed_.Words().size());
        alwaysReset_[i >> 6] |= std::uint64_t{1} << (i & 63);
    }
    renderers_.clear();
    // The renderers are gathered together with the rig, so one added later does not count for
    // visibility until the next capture.
    for (Renderer* r : Object().GetComponentsInChildren<Renderer>(true)) renderers_.emplace_back(r);
}

void Animator::Rebind() {
    CaptureRig();
    // Parameters return to the graph's defaults too, because Initialize rebuilds values_ along
    // with the layers.
    Initialize();
}

void Animator::ResetRig() {
    // Bones go back in rig order, word by word of the marks; the bones of a word are
    // looked up and fetched first, so that their loads overlap instead of waiting one
    // after another. A reset's own writes mark the bones again: the word is cleared after.
    std::vector<std::uint64_t>& marks = changed_.Words();
    // One word of marks names at most 64 bones, so these arrays cannot overflow.
    SceneObject* objects[64];
    std::uint32_t indices[64];
    const bool always = !alwaysReset_.empty();
    for (std::size_t w = 0; w < marks.size(); ++w) {
        std::uint64_t bits = always ? marks[w] | alwaysReset_[w] : marks[w];
        if (!bits) continue;
        int n = 0;
        // Each round takes the lowest set bit and clears it. In word 1, bits 2 and 4 give bones 66
        // and then 68.
        for (; bits; bits &= bits - 1) {
            const std::uint32_t i = static_cast<std::uint32_t>(w * 64 + std::countr_zero(bits));
            SceneObject* o = bones_[i].object.Get();
            // A destroyed bone is skipped; its mark is still cleared with the rest of the word.
            if (!o) continue;
            __builtin_prefetch(&o->LocalPosition(), 1);
            // Fetches the last byte of the rotation, as position and rotation together may span
            // two cache lines. The argument 1 asks for the line in a state ready for writing.
            __builtin_prefetch(reinterpret_cast<const char*>(&o->LocalRotation() + 1) - 1, 1);
            objects[n] = o;
            indices[n++] = i;
        }
        for (int k = 0; k < n; ++k) {
            const Bone& bone = bones_[indices[k]];
            SceneObject* o = objects[k];
            // A marked bone may have been moved back already, and the comparison spares it the
            // write. A NaN compares unequal, so such a bone is written at each reset.
            if (o->LocalPosition() != bone.position || o->LocalRotation() != bone.rotation)
                o->SetLocalPositionAndRotation(bone.position, bone.rotation);
        }
        marks[w] = 0;
    }
}

bool Animator::HasVisibleRenderer() const {
    // Renderers that are gone are skipped, and a rig without renderers counts as not visible.
    for (const Ref<Renderer>& r : renderers_)
        if (const Renderer* p = r.Get(); p && p->IsVisible()) return true;
    return false;
}

// ---------------------------------------------------------------- parameters

void Animator::Warn(const std::string& what) const {
    World* w = World::TryCurrent();
    if (!w) return;
    const std::string graph = controller_
                                  ? (controller_->Path().empty() ? controller_->Name() : controller_->Path())
                                  : std::string();
    // The key holds the graph's address and the message but not the object's name, so many
    // animators sharing a graph log a given mistake once between them.
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(controller_.get())) + "|" + what;
    w->System<AnimatorSystem>().WarnOnce(key, "Animator on '" + Object().Name() + "': graph '" + graph +
                                                  "' " + what);
}

int Animator::Parameter(std::string_view name, AnimatorControllerParameterType type) const {
    if (!controller_) {
        // There is no graph to key the warning on, so a flag limits this one to once per animator.
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("Animator on '" + Object().Name() + "' has no graph");
        }
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        Warn("has no parameter '" + std::string(name) + "'");
        return -1;
    }
    const AnimatorControllerParameterType actual = controller_->Parameters()[index].type;
    // A trigger reads and writes as a bool too.
    if (actual == type ||
        (type == AnimatorControllerParameterType::Bool && actual == AnimatorControllerParameterType::Trigger))
        return index;
    Warn("parameter '" + std::string(name) + "' is not a " + ParameterTypeName(type));
    return -1;
}

int Animator::Parameter(int id, AnimatorControllerParameterType type) const {
    if (!controller_) return -1;
    const int index = controller_->FindParameter(id);
    if (index < 0) {
        Warn("has no parameter of hash " + std::to_string(id));
        return -1;
    }
    // Goes on by name so that the type check and its warning exist in one place.
    return Parameter(controller_->Parameters()[index].name, type);
}

namespace {
constexpr auto kFloat = AnimatorControllerParameterType::Float;
constexpr auto kInt = AnimatorControllerParameterType::Int;
constexpr auto kBool = AnimatorControllerParameterType::Bool;
constexpr auto kTrigger = AnimatorControllerParameterType::Trigger;
} // namespace

// Turns a name or a hash into the parameter's storage, or null. It is const yet returns a writable
// pointer, which works because values_ is mutable, so getters and setters can share it.
template <class Key>
Animator::Value* Animator::Slot(Key key, AnimatorControllerParameterType type) const {
    const int i = Parameter(key, type);
    // The range check matters while values_ does not match the graph: before the first Initialize
    // it is empty, so a write is dropped and a read gives zero.
    return i >= 0 && i < static_cast<int>(values_.size()) ? &values_[i] : nullptr;
}

// As in the setters below, a null slot means the write is ignored, Parameter having dealt with any
// warning.
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Slot(name, kFloat)) v->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Value* v = Slot(id, kFloat)) v->f = value;
}
// A result of 0 can also mean that the parameter is missing or of another type; HasParameter tells
// whether the name exists.
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Slot(name, kFloat);
    return v ? v->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Value* v = Slot(id, kFloat);
    return v ? v->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Slot(name, kInt)) v->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Value* v = Slot(id, kInt)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Slot(name, kInt);
    return v ? v->i : 0;
}
int Animator::GetInteger(int id) const {
    const Value* v = Slot(id, kInt);
    return v ? v->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Slot(name, kBool)) v->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Value* v = Slot(id, kBool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Slot(name, kBool);
    return v && v->b;
}
bool Animator::GetBool(int id) const {
    const Value* v = Slot(id, kBool);
    return v && v->b;
}
// A trigger is a bool that stays set across updates until a transition that tests it as a trigger
// starts, or until it is reset or written otherwise.
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Slot(name, kTrigger)) v->b = true;
}
void Animator::SetTrigger(int id) {
    if (Value* v = Slot(id, kTrigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Slot(name, kTrigger)) v->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Slot(id, kTrigger)) v->b = false;
}

bool Animator::HasParameter(std::string_view name) const {
    // Asks the graph directly, so probing for a name does not go through Warn.
    return controller_ && controller_->FindParameter(name) >= 0;
}

int Animator::ParameterCount() const {
    return controller_ ? static_cast<int>(controller_->Parameters().size()) : 0;
}

// ---------------------------------------------------------------- state machine

double Animator::StateRate(int layer, int state) const {
    const AnimatorState& s = controller_->Layers()[layer].states[state];
    double rate = s.speed;
    if (s.speedParameter >= 0) rate *= values_[s.speedParameter].f;
    const AnimationClip* clip = controller_->Clip(s.clip);
    // Dividing by the clip length turns seconds into cycles. A state of speed 2 with a 4 second
    // clip gives 0.5, half a cycle per second; a negative product plays backwards.
    return rate / (clip ? clip->length : 1.0f);
}

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold. An empty list holds too, which lets a transition depend on its
    // exit time alone.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        const bool isInt = controller_->Parameters()[c.parameter].type == kInt;
        // Greater and Less compare as double, where an int converts exactly, using whichever
        // member the parameter's type selects.
        const double number = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::Trigger:
            holds = v.b;
            break;
        case AnimatorConditionMode::False:
            holds = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Equality compares integers: the threshold is cast to int, so 3.0 is tested as 3.
            holds = v.i == static_cast<int>(c.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = v.i != static_cast<int>(c.threshold);
            break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitReached(const AnimatorStateTransition& t, int layer, int state, double before,
                           double after) const {
    const AnimatorState& s = controller_->Layers()[layer].states[state];
    const AnimationClip* clip = controller_->Clip(s.clip);
    const double e = t.exitTime;
    if (clip && clip->loop && e < 1.0) {
        // The point e of some cycle lies in (before, after].
        return std::floor(after - e) > std::floor(before - e);
    }
    // Here the test stays true once reached: an exit time of 2.5 on a looping clip waits two and a
    // half cycles and then holds at later updates too.
    return after >= e;
}

void Animator::StartTransition(int layer, const AnimatorStateTransition& t, bool fromAnyState) {
    LayerState& L = layers_[layer];
    // Only conditions of mode Trigger consume the value; a trigger tested with True stays set. The
    // caller has checked the conditions already, so clearing here cannot spoil the test.
    for (const AnimatorCondition& c : t.conditions)
        if (c.mode == AnimatorConditionMode::Trigger) values_[c.parameter].b = false;
    double seconds = t.duration;
    // A normalised duration is a fraction of the current state's cycle. At 0.5 cycles per second,
    // 0.25 lasts 0.5 seconds. A state standing still has no cycle time, so the switch is immediate
    // instead of a division by zero.
    if (t.normalizedDuration) {
        const double rate = std::abs(StateRate(layer, L.current));
        seconds = rate > 0.0 ? t.duration / rate : 0.0;
    }
    // The switch happens within this call, so a transition that is stored below has a duration
    // above zero, which GetAnimatorTransitionInfo relies on when it divides.
    if (seconds <= 0.0) {
        L.current = t.destination;
        L.time = t.offset;
        L.next = -1;
        L.transition = nullptr;
        return;
    }
    L.transitionSource = L.current;
    L.next = t.destination;
    L.nextTime = t.offset;
    // Points into the graph's own data, which controller_ keeps alive. Initialize drops the
    // pointer when the graph changes.
    L.transition = &t;
    L.transitionFromAnyState = fromAnyState;
    L.transitionElapsed = 0.0;
    L.transitionDuration = seconds;
}

void Animator::AdvanceLayer(int layer, double dt) {
    LayerState& L = layers_[layer];
    if (L.next >= 0) {
        L.time += dt * StateRate(layer, L.current);
        L.nextTime += dt * StateRate(layer, L.next);
        // The absolute value lets a transition finish when the animator runs backwards.
        L.transitionElapsed += std::abs(dt);
        // With a duration of 0.25 and steps of 0.1 the transition ends in the third update. The
        // overshoot is not lost, since nextTime has advanced by the full step and becomes the
        // state's time.
        if (L.transitionElapsed >= L.transitionDuration) {
            L.current = L.next;
            L.time = L.nextTime;
            L.next = -1;
            L.transition = nullptr;
        }
        // Returns even when the transition has just ended, so the new state's transitions are
        // first tried in the next update.
        return;
    }
    const AnimatorControllerLayer& def = controller_->Layers()[layer];
    // ExitReached needs the time on both sides of this step to see whether the exit point was
    // passed.
    const double before = L.time;
    L.time += dt * StateRate(layer, L.current);
    for (const AnimatorStateTransition& t : def.anyStateTransitions) {
        // Without this check a condition that stays true would restart the state again and again.
        if (t.destination == L.current && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t)) continue;
        StartTransition(layer, t, true);
        return;
    }
    for (const AnimatorStateTransition& t : def.states[L.current].transitions) {
        if (!ConditionsHold(t)) continue;
        // For an exit time below 1 on a looping clip only the update that passes the point counts.
        // If the conditions come to hold just after it, the transition waits for the next cycle.
        if (t.hasExitTime && !ExitReached(t, layer, L.current, before, L.time)) continue;
        StartTransition(layer, t, false);
        return;
    }
}

void Animator::Advance(float deltaTime, bool resetRig) {
    if (!controller_) return;
    // Also catches a graph that was assigned without SetController; stale layers would index into
    // the wrong graph.
    if (!initialized_ || initializedFor_ != controller_.get()) Initialize();
    // If Awake has not captured the rig, the pose at this first update becomes the rest pose.
    if (!rigCaptured_) CaptureRig();
    const double dt = static_cast<double>(deltaTime) * speed_;
    // Layers share values_ and run in order, so a trigger consumed by layer 0 is already cleared
    // when layer 1 tests its conditions in the same update.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) AdvanceLayer(l, dt);
    if (resetRig) ResetRig();
}

// ---------------------------------------------------------------- queries

int Animator::LayerCount() const {
    return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->Layers().size())) return {};
    return controller_->Layers()[layer].name;
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
    AnimatorStateInfo info;
    const AnimatorControllerLayer& l = controller_->Layers()[layer];
    const AnimatorState& s = l.states[state];
    const AnimationClip* clip = controller_->Clip(s.clip);
    info.name_ = s.name;
    info.layerName_ = l.name;
    info.tag_ = s.tag;
    // Not wrapped to one cycle: on a looping clip 2.25 means a quarter into the third pass.
    info.normalizedTime_ = time;
    info.speed_ = s.speed;
    info.speedMultiplier_ = s.speedParameter >= 0 ? values_[s.speedParameter].f : 1.0f;
    const float clipLength = clip ? clip->length : 1.0f;
    const float rate = std::abs(info.speed_ * info.speedMultiplier_);
    // The length is the playing time at the effective speed: a 4 second clip at speed 2 reports 2.
    // At speed 0 the plain clip length is given, avoiding a division by zero.
    info.length_ = rate > 0.0f ? clipLength / rate : clipLength;
    info.loop_ = clip && clip->loop;
    info.fullPathHash_ = s.fullPathHash;
    info.shortNameHash_ = s.nameHash;
    info.tagHash_ = s.tagHash;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return Info(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].next < 0)
        return {};
    return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    // A next state of -1 is the one mark of being outside a transition, so code that ends a
    // transition has to restore it.
    return controller_ && layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].next >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    AnimatorTransitionInfo info;
    if (!IsInTransition(layer)) return info;
    const LayerState& L = layers_[layer];
    const AnimatorControllerLayer& l = controller_->Layers()[layer];
    // The source comes from the index stored at the start, except that a transition from any state
    // reads as "AnyState -> Run".
    const std::string from =
        L.transitionFromAnyState ? std::string("AnyState") : l.states[L.transitionSource].name;
    info.path_ = from + " -> " + l.states[L.next].name;
    info.name_ = L.transition->name;
    info.nameHash_ = AnimatorController::StringToHash(info.path_);
    info.userNameHash_ = AnimatorController::StringToHash(info.name_);
    info.normalizedTime_ = static_cast<float>(std::min(1.0, L.transitionElapsed / L.transitionDuration));
    // This is the duration as the graph states it, in seconds or as a fraction of a cycle
    // according to the flag below, not the seconds worked out by StartTransition.
    info.duration_ = L.transition->duration;
    info.normalizedDuration_ = L.transition->normalizedDuration;
    info.anyState_ = L.transitionFromAnyState;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerState& L = layers_[layer];
    const AnimationClip* clip = controller_->Clip(controller_->Layers()[layer].states[L.current].clip);
    if (!clip) return {};
    float weight = 1.0f;
    // The two weights add up to 1: at 0.3 seconds of a 1.2 second transition the next clip has
    // 0.25 and the current one 0.75.
    if (L.next >= 0) weight = 1.0f - GetAnimatorTransitionInfo(layer).NormalizedTime();
    return {AnimatorClipInfo{clip, weight}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerState& L = layers_[layer];
    const AnimationClip* clip = controller_->Clip(controller_->Layers()[layer].states[L.next].clip);
    if (!clip) return {};
    return {AnimatorClipInfo{clip, GetAnimatorTransitionInfo(layer).NormalizedTime()}};
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) const {
    // The result is 0 or 1, since a state has at most one clip.
    return static_cast<int>(GetCurrentAnimatorClipInfo(layer).size());
}

int Animator::GetNextAnimatorClipInfoCount(int layer) const {
    return static_cast<int>(GetNextAnimatorClipInfo(layer).size());
}

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_) return;
    // The layers must exist before the search, which takes its range from layers_ and then writes
    // into the layer found.
    if (!initialized_ || initializedFor_ != controller_.get()) Initialize();
    int target = -1;
    int targetLayer = -1;
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(layers_.size()) - 1 : layer;
    // Stops at the first layer that has the state, so with layer -1 a name found in several layers
    // plays only in the lowest.
    for (int l = first; l <= last && target < 0; ++l) {
        target = controller_->FindState(l, state);
        targetLayer = l;
    }
    if (target < 0) {
        Warn("has no state '" + std::string(state) + "' to play");
        return;
    }
    LayerState& L = layers_[targetLayer];
    double time = normalizedTime;
    // Only kKeepTime, minus infinity, takes this path. The time is kept when the state is playing
    // outside a transition; if the layer is already leaving that state, it restarts at 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0)
        time = L.next < 0 && L.current == target ? L.time : 0.0;
    // Parameters are left alone, so a trigger set earlier can start a transition out of this state
    // at the next update.
    L.current = target;
    L.time = time;
    L.next = -1;
    L.transition = nullptr;
}

void Animator::SetStateNormalizedTime(double normalizedTime, int layer) {
    // The next update measures exit times from here. After setting 0.9 on a looping clip, an exit
    // time of 0.75 is next reached at 1.75.
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) layers_[layer].time = normalizedTime;
}

} // namespace engine

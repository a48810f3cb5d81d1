#pragma once

namespace engine {

class SceneObject;

// An engine service driven by the frame loop (physics, animation, input, UI,
// rendering). The world creates each system on first use and calls its hooks,
// in the order of Order() (lower first), at these points of every frame:
//   OnFrameBegin        before the fixed steps (input sampling)
//   OnFixedStepBegin    before each fixed step's FixedUpdate
//   OnFixedStepPhysics  after each fixed step's FixedUpdate (simulate, contacts)
//   OnBeforeUpdate      before Update (pointer events)
//   OnAnimate           after Update, delayed calls and coroutines; before LateUpdate
//   OnFrameEnd          after LateUpdate (visibility)
//   OnSceneChanged      after a scene load has replaced the active scene
// and, outside the frame's order, OnLayerChanged right after a scene object's
// layer changed.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const { return 0; }
    virtual void OnFrameBegin() {}
    virtual void OnFixedStepBegin() {}
    virtual void OnFixedStepPhysics() {}
    virtual void OnBeforeUpdate() {}
    virtual void OnAnimate() {}
    virtual void OnFrameEnd() {}
    virtual void OnSceneChanged() {}
    virtual void OnLayerChanged(SceneObject&) {}
};

} // namespace engine

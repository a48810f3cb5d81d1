#pragma once

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "platform/camera_rig/VirtualCameraBase.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace platform::camera_rig {

// Which child camera a state of the animated target shows.
struct CameraInstruction {
    ENGINE_STRUCT(CameraInstruction)
    std::string state; // "Map" or "Base Layer.Map"
    engine::Ref<VirtualCameraBase> camera;
    static void Reflect(engine::TypeBuilder<CameraInstruction>& t);
};

// A switcher of virtual cameras driven by an animator: the virtual cameras on
// its direct children are its own, and it shows the one that the instruction
// for the animator's state names (the state a transition leads to while one
// runs), else its first enabled child. Triggers on the animator thus move the
// shot. Its children take its follow and look-at targets where they have none.
class StateDrivenCamera : public VirtualCameraBase {
    ENGINE_TYPE(StateDrivenCamera, VirtualCameraBase)
public:
    engine::Ref<engine::Animator> animatedTarget;
    int layerIndex = 0;
    std::vector<CameraInstruction> instructions;

    // The enabled virtual cameras on its direct children, in child order.
    std::vector<VirtualCameraBase*> ChildCameras() const;
    // The child shown now, or null when it has none.
    VirtualCameraBase* LiveChild() const;

    void UpdateCameraState() override;

    static void Reflect(engine::TypeBuilder<StateDrivenCamera>& t);
};

} // namespace platform::camera_rig

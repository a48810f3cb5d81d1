#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The creature model shown inside a panel ("RawPlayer"): set to its initial
// roll when enabled, turned about its own z axis by a drag that starts on the view.
class RotateUIPlayer : public engine::Component {
    ENGINE_TYPE(RotateUIPlayer, engine::Component)
public:
    // The only user-interface object a drag may start on.
    static constexpr const char* kRawPlayer = "RawPlayer";

    engine::Ref<engine::SceneObject> PlayerTrans;
    bool CanRotate = true;
    float RotateValue = 125.0f;

    void OnEnable() override;
    void Update() override;
    // Rotation = Euler (-90, -180, angle) degrees.
    void SetRotate(float angle);
    void RotateMobile();

    static void Reflect(engine::TypeBuilder<RotateUIPlayer>& t);
};

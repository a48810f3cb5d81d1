#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// A mouse-driven viewer for a desktop viewing scene: "Fire1" held turns this
// object about its vertical axis by "Mouse X"; the right or middle button
// held moves the camera in its own axes by ("Mouse X", "Mouse Y"); the wheel
// moves it 5 units along its own forward axis, toward the model when turned up.
class Controller : public engine::Component {
    ENGINE_TYPE(Controller, engine::Component)
public:
    static constexpr float kZoomStep = 5.0f;

    engine::Ref<engine::SceneObject> _camera;

    void Update() override;

    static void Reflect(engine::TypeBuilder<Controller>& t);
};

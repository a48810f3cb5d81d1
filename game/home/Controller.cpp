/*
 * Each Update reads the mouse and handles turning, panning and zooming as separate tests, so all
 * three can act in one frame. The camera is required just on frames that move it.
 */
#include "game/home/Controller.h"

#include "engine/input/Input.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(Controller)

void Controller::Reflect(engine::TypeBuilder<Controller>& t) {
    t.Field("_camera", &Controller::_camera);
}

void Controller::Update() {
    using engine::Input;
    if (Input::GetButton("Fire1")) Object().Rotate(engine::Vector3::Up(), Input::GetAxis("Mouse X"));
    if (Input::GetMouseButton(1) || Input::GetMouseButton(2))
        engine::Require(_camera.Get(), "Controller's camera")
            .Translate(engine::Vector3(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"), 0.0f));
    // The sign of the wheel alone counts: 0.1 and 0.4 both move the camera 5 units.
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel < 0.0f)
        engine::Require(_camera.Get(), "Controller's camera").Translate(engine::Vector3(0.0f, 0.0f, -kZoomStep));
    else if (wheel > 0.0f)
        engine::Require(_camera.Get(), "Controller's camera").Translate(engine::Vector3(0.0f, 0.0f, kZoomStep));
}

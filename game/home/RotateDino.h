#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

// Turns a display model by touch: a press that hits, on the "UI" layer, the
// collider named RotateName or one tagged "Creature" starts a drag; while it
// lasts, the first touch's horizontal moves turn the model about its own
// vertical axis; the release ends it.
class RotateDino : public engine::Component {
    ENGINE_TYPE(RotateDino, engine::Component)
public:
    static constexpr float kRayLength = 2000.0f;
    static constexpr const char* kCreatureTag = "Creature";

    engine::Ref<engine::SceneObject> PlayerTrans; // the model; this object's first child when unset or gone
    engine::Ref<engine::Camera> UICamera;         // the camera that renders the model
    std::string RotateName = "PlayerDino";
    bool CanRotate = false;

    void Start() override;
    void Update() override;

    // Sets the drag state and turns the model to the Euler angles (-90, -180, angle).
    void SetRotate(bool isRotate, float angle);
    void RotateMobile();

    static void Reflect(engine::TypeBuilder<RotateDino>& t);

private:
    bool PressHitsModel() const;
    engine::SceneObject& Model();
};

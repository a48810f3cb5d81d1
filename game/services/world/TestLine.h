#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

// Lines up the children of a parent in a row along x (from x = 100 at z = 162),
// Distance apart, for viewing creature models side by side.
class TestLine : public engine::Component {
    ENGINE_TYPE(TestLine, engine::Component)
public:
    static constexpr float kRowStartX = 100.0f;
    static constexpr float kRowZ = 162.0f;

    engine::Ref<engine::SceneObject> ParentSet;
    std::vector<engine::Ref<engine::SceneObject>> Dinos;
    float Distance = 2.0f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<TestLine>& t);
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Manager;

// Logs which terrain detail layers (grass and the like) are painted in the
// four cells under its object, for checking a scene's painting.
class TestData : public engine::Component {
    ENGINE_TYPE(TestData, engine::Component)
public:
    engine::Ref<Manager> manager;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TestData>& t);
};

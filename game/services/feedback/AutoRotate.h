#pragma once

#include "engine/scene/Component.h"

// Spins its object about its own x and y axes at a constant rate.
class AutoRotate : public engine::Component {
    ENGINE_TYPE(AutoRotate, engine::Component)
public:
    // Degrees per second about each axis.
    float m_Speed = 30.0f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<AutoRotate>& t);
};

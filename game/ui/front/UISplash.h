#pragma once

#include "engine/scene/Component.h"

// The first scene of a run: records the screen's safe area for the layout
// components, keeps the screen awake and loads the start screen.
class UISplash : public engine::Component {
    ENGINE_TYPE(UISplash, engine::Component)
public:
    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<UISplash>&) {}
};

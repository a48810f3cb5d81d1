#pragma once

#include "engine/scene/Component.h"

// Keeps its UI rectangle inside the screen every frame: on a screen-overlay
// canvas (units are pixels) its lower-left corner stays within the screen; on a
// canvas 720 units high its upper-right corner stays within the view. A
// rectangle larger than the screen is pinned at the lower-left edge.
class UIKeepInScreen : public engine::Component {
    ENGINE_TYPE(UIKeepInScreen, engine::Component)
public:
    bool IsOverlay = false;

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIKeepInScreen>& t);
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace platform::controls {

// An on-screen button of the touch controls: holds its action button of the
// active device while a pointer is down on it (from the next frame's sampling
// on, like every device event). Ignored while touch controls are off; it lets
// go when it is disabled.
class TouchButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
    ENGINE_TYPE(TouchButton, engine::Component)
public:
    int button = 1; // 1..10

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnDisable() override;
    // A pointer holds it (and touch controls were not switched off since).
    bool IsHeld() const;

    static void Reflect(engine::TypeBuilder<TouchButton>& t);

private:
    void Release();
    bool held_ = false;
    int heldButton_ = 0;
    int epoch_ = 0;
};

} // namespace platform::controls

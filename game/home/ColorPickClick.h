#pragma once

#include "engine/core/Event.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventInterfaces.h"

// A touch area of the colour picker (the hue strip or the square): a press,
// and every drag after it, records the pointer's screen point and raises
// Click's calls with this area's object, which content wires to the picker's
// OnHueClick or OnStaurationClick.
class ColorPickClick : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
    ENGINE_TYPE(ColorPickClick, engine::Component)
public:
    // Calls from content only; each receives this area's object.
    engine::Event<> Click;

    const engine::Vector3& ClickPoint() const { return clickPoint_; }
    void SetClickPoint(const engine::Vector3& point) { clickPoint_ = point; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<ColorPickClick>& t);

private:
    void Raise(const engine::PointerEventData& eventData);
    engine::Vector3 clickPoint_;
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace platform::vfx {

// The settings of an effect template: the radius the effect reaches, the layers
// it acts on, and whether the effect is visible (kept up to date by whoever
// shows the effect; components that watch it read IsVisible).
class EffectSettings : public engine::Component {
    ENGINE_TYPE(EffectSettings, engine::Component)
public:
    float effectRadius = 1.0f;
    engine::LayerMask layerMask = engine::LayerMask::Everything();
    bool isVisible = true;

    float EffectRadius() const { return effectRadius; }
    void SetEffectRadius(float radius) { effectRadius = radius; }
    engine::LayerMask GetLayerMask() const { return layerMask; }
    bool IsVisible() const { return isVisible; }
    void SetVisible(bool visible) { isVisible = visible; }

    static void Reflect(engine::TypeBuilder<EffectSettings>& t);
};

} // namespace platform::vfx

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

class Manager;
class WaterSurface;
namespace platform::vfx {
class Bloom;
class Antialiasing;
class ColorCorrectionCurves;
} // namespace platform::vfx

// The graphics quality levels 0..3: shadows, the target frame rate, the water's
// rendering, two sets of image effects and foot placement. Applied at start
// with the saved level and whenever the options change it.
class QualitySet : public engine::Component {
    ENGINE_TYPE(QualitySet, engine::Component)
public:
    static constexpr int kLevels = 4;

    engine::Ref<WaterSurface> WaterSet;
    engine::LayerMask ReflectLayers{engine::LayerMask::Everything()};
    engine::Ref<platform::vfx::Bloom> BloomSet;
    engine::Ref<platform::vfx::Antialiasing> AntiSet;
    engine::Ref<platform::vfx::ColorCorrectionCurves> ColorSet;
    engine::Ref<platform::vfx::Bloom> BloomSet2;
    engine::Ref<platform::vfx::Antialiasing> AntiSet2;
    engine::Ref<platform::vfx::ColorCorrectionCurves> ColorSet2;
    engine::Ref<Manager> mainManager;

    void Start() override;
    // Applies a level 0..3; any other value changes nothing.
    void SetQuality(int value);

    static void Reflect(engine::TypeBuilder<QualitySet>& t);
};

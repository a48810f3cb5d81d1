#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <vector>

// The options panel: the graphics quality level (one toggle per level 0..3)
// and the music and sound levels (sliders in mixer decibels, 0 = full), all
// saved at once.
class UIOptions : public engine::Component {
    ENGINE_TYPE(UIOptions, engine::Component)
public:
    // Index = quality level.
    std::vector<engine::Ref<engine::Toggle>> Toogles;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SoundSlider;

    // The saved quality's toggle on, the sliders at the saved levels.
    void Start() override;

    // A quality toggle: saves the level, switches its toggle on (and the others
    // off) and applies it to the scene's graphics quality.
    void OnValueChanged(int value);
    void OnMusicSliderChanged(float value);
    void OnSoundSliderChanged(float value);
    void Close();

    static void Reflect(engine::TypeBuilder<UIOptions>& t);

private:
    // Only the toggle of `level` on; false for a level without a toggle.
    bool ShowQuality(int level);
};

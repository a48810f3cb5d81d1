#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Slider;
class Sprite;
class Toggle;
} // namespace engine

// The weather and time-of-day choosers over the scene's sky. The weather
// choice is saved and restored a second after the scene starts; the time of
// day is not saved.
//
// Weather identifiers are the sky's preset numbers: 11 is automatic weather
// (the saved default), 1 stands for a random one of 1 to 4, and 8 and 9 are
// winter presets that force the winter season.
class UIWeather : public engine::Component {
    ENGINE_TYPE(UIWeather, engine::Component)
public:
    static constexpr int kAutomatic = 11;
    static constexpr int kRandom = 1;
    // The hours of the time buttons: morning, noon, afternoon, night.
    static constexpr float kButtonHours[4] = {6.0f, 11.0f, 15.0f, 20.0f};
    static constexpr float kLowestSlider = 0.01f;

    engine::Ref<engine::SceneObject> Panel_Common;
    engine::Ref<engine::SceneObject> MiniMap;
    engine::Ref<engine::SceneObject> Panel_Weather;
    engine::Ref<engine::SceneObject> Panel_Time;
    // One toggle per weather identifier (index = identifier).
    std::vector<engine::Ref<engine::Toggle>> WeatherToggles;
    // Morning, noon, afternoon, night.
    std::vector<engine::Ref<engine::Toggle>> TimeToggles;
    engine::Ref<engine::Slider> sliderTime;
    engine::Ref<engine::Image> ImageBack;
    std::vector<std::shared_ptr<engine::Sprite>> ImagerSet;

    void Start() override;
    void DelayInit();

    void ShowWeather();
    void ShowTime();
    void Hide();
    void SetWeatherID(int id);
    void AutoWeather();
    void ChangeTimeSlider();
    void ChangeTimeClick(int index);

    // The band of an hour: 0 morning (6 to 11), 1 noon (to 15), 2 afternoon (to 20), 3 night.
    static int TimeBand(float hour);
    static bool IsWinter(int id) { return id == 8 || id == 9; }

    static void Reflect(engine::TypeBuilder<UIWeather>& t);

private:
    void ShowChooser(engine::SceneObject& chooser);
    void SetHud(bool shown);
};

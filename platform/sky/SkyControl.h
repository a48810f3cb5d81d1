#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::sky {

enum class Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };

// A weather preset the sky can show; what it looks like is the preset's content.
struct WeatherPreset {
    ENGINE_STRUCT(WeatherPreset)
    int id = 0;
    std::string name;
    static void Reflect(engine::TypeBuilder<WeatherPreset>& t);
};

// The scene's sky: time of day, season, weather and the ambient sound's volume.
//   time of day  hours 0..24 (wrapped), advancing by 24 hours every `dayLength`
//                seconds of the game clock (0 holds it);
//   season       set, or, while automatic, taken from the device's date
//                (northern seasons: March to May spring ... December to February winter);
//   weather      a preset id; while automatic weather is on, the sky moves to
//                the next preset of its list every `weatherInterval` seconds.
// The last sky to wake is the one Instance() answers.
class SkyControl : public engine::Component {
    ENGINE_TYPE(SkyControl, engine::Component)
public:
    float timeOfDay = 12.0f;
    float dayLength = 1440.0f;
    bool autoSeason = true;
    Season season = Season::Spring;
    int weatherId = 0;
    bool autoWeather = true;
    float weatherInterval = 600.0f;
    std::vector<WeatherPreset> weatherPresets; // empty: any id is accepted
    float ambientVolume = 1.0f;
    engine::Event<int> onWeatherChanged;

    // The scene's sky, or null.
    static SkyControl* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    float TimeOfDay() const { return timeOfDay; }
    void SetTimeOfDay(float hours);
    int Hours() const;
    int Minutes() const;

    Season GetSeason() const { return season; }
    void SetSeason(Season s) { season = s; }
    bool AutoSeason() const { return autoSeason; }
    // Switching it on takes the season from the date at once.
    void SetAutoSeason(bool on);
    static Season SeasonOfMonth(int month);

    int WeatherId() const { return weatherId; }
    // Changes to a preset; an id the preset list lacks logs a warning and changes nothing.
    void ChangeWeather(int id);
    bool AutoWeather() const { return autoWeather; }
    void SetAutoWeather(bool on);

    float AmbientVolume() const { return ambientVolume; }
    // Clamped to 0..1.
    void SetAmbientVolume(float volume);

    static void Reflect(engine::TypeBuilder<SkyControl>& t);

private:
    void UpdateSeason();
    float weatherTimer_ = 0;
};

} // namespace platform::sky

template <>
struct engine::EnumNames<platform::sky::Season> {
    using S = platform::sky::Season;
    static constexpr std::pair<const char*, S> values[] = {
        {"Spring", S::Spring}, {"Summer", S::Summer}, {"Autumn", S::Autumn}, {"Winter", S::Winter}};
};

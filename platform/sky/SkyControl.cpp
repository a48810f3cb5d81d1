/*
 * Moves the scene's time of day, season and weather forward on every Update and keeps the current
 * sky in one reference for the whole program. Updates and outside callers share the same paths:
 * time goes through SetTimeOfDay, which wraps it, and weather through ChangeWeather, which checks
 * the id, restarts the interval and then tells the listeners. The fields are public, so Awake
 * passes their starting values through the setters to bring them into range.
 */
#include "platform/sky/SkyControl.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <cmath>

namespace platform::sky {

namespace {
engine::Ref<SkyControl> instance;
}

void WeatherPreset::Reflect(engine::TypeBuilder<WeatherPreset>& t) {
    t.Field("id", &WeatherPreset::id);
    t.Field("name", &WeatherPreset::name);
}

void SkyControl::Reflect(engine::TypeBuilder<SkyControl>& t) {
    t.Field("timeOfDay", &SkyControl::timeOfDay);
    t.Field("dayLength", &SkyControl::dayLength);
    t.Field("autoSeason", &SkyControl::autoSeason);
    t.Field("season", &SkyControl::season);
    t.Field("weatherId", &SkyControl::weatherId);
    t.Field("autoWeather", &SkyControl::autoWeather);
    t.Field("weatherInterval", &SkyControl::weatherInterval);
    t.Field("weatherPresets", &SkyControl::weatherPresets);
    t.Field("ambientVolume", &SkyControl::ambientVolume);
    t.Field("onWeatherChanged", &SkyControl::onWeatherChanged);
    t.Method("ChangeWeather", &SkyControl::ChangeWeather);
    t.Method("SetAutoWeather", &SkyControl::SetAutoWeather);
    t.Method("SetTimeOfDay", &SkyControl::SetTimeOfDay);
}

ENGINE_REGISTER(SkyControl)

SkyControl* SkyControl::Instance() {
    return instance.Get();
}

void SkyControl::Awake() {
    instance = this;
    SetTimeOfDay(timeOfDay);
    SetAmbientVolume(ambientVolume);
    if (autoSeason) UpdateSeason();
}

void SkyControl::OnDestroy() {
    // A sky that woke later may have taken over the reference, and the end of an earlier one must
    // not clear it.
    if (instance.Get() == this) instance.Reset();
}

void SkyControl::SetTimeOfDay(float hours) {
    float h = std::fmod(hours, 24.0f);
    // fmod keeps the sign of its argument, so -1 stays -1 here and becomes 23, while 25 has
    // already become 1.
    if (h < 0) h += 24.0f;
    timeOfDay = h;
}

int SkyControl::Hours() const {
    // Adding 24 to a tiny negative remainder can round to exactly 24; the clamp then still answers
    // 23.
    return std::clamp(static_cast<int>(std::floor(timeOfDay)), 0, 23);
}

int SkyControl::Minutes() const {
    return std::clamp(static_cast<int>(std::floor((timeOfDay - std::floor(timeOfDay)) * 60.0f)), 0, 59);
}

Season SkyControl::SeasonOfMonth(int month) {
    if (month >= 3 && month <= 5) return Season::Spring;
    if (month >= 6 && month <= 8) return Season::Summer;
    if (month >= 9 && month <= 11) return Season::Autumn;
    // December, January and February end here, as does a number outside 1 to 12.
    return Season::Winter;
}

void SkyControl::UpdateSeason() {
    season = SeasonOfMonth(engine::DeviceClock::Now().month);
}

void SkyControl::SetAutoSeason(bool on) {
    autoSeason = on;
    if (on) UpdateSeason();
}

void SkyControl::ChangeWeather(int id) {
    if (!weatherPresets.empty() && std::none_of(weatherPresets.begin(), weatherPresets.end(),
                                                [id](const WeatherPreset& p) { return p.id == id; })) {
        engine::Log::Warning("SkyControl on '" + Object().Name() + "': there is no weather preset " +
                             std::to_string(id));
        return;
    }
    // The id and timer are set before the event, so a listener that reads the sky, or changes the
    // weather again, works on the new state.
    weatherId = id;
    weatherTimer_ = 0;
    onWeatherChanged.Invoke(id);
}

void SkyControl::SetAutoWeather(bool on) {
    autoWeather = on;
    weatherTimer_ = 0;
}

void SkyControl::SetAmbientVolume(float volume) {
    ambientVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SkyControl::Update() {
    const float dt = engine::Time::DeltaTime();
    // With a dayLength of 1440, one second adds 24 / 1440 hours, which is one minute of sky time.
    if (dayLength > 0) SetTimeOfDay(timeOfDay + 24.0f * dt / dayLength);
    if (autoSeason) UpdateSeason();
    if (!autoWeather || weatherPresets.empty() || weatherInterval <= 0) return;
    weatherTimer_ += dt;
    if (weatherTimer_ < weatherInterval) return;
    auto current = std::find_if(weatherPresets.begin(), weatherPresets.end(),
                                [&](const WeatherPreset& p) { return p.id == weatherId; });
    // A current id that is not in the list starts at the first preset, and the last wraps round:
    // of three, index 2 gives (2 + 1) % 3 = 0.
    const std::size_t next =
        current == weatherPresets.end()
            ? 0
            : (static_cast<std::size_t>(current - weatherPresets.begin()) + 1) % weatherPresets.size();
    ChangeWeather(weatherPresets[next].id);
}

} // namespace platform::sky

/*
 * Drives the scene's sky from two chooser panels and keeps the saved weather choice in step with
 * it. Opening a chooser hides the play HUD and touch controls, and closing brings them back. A
 * weather choice goes both to the sky and to the saved preferences, which the delayed start-up
 * step and the weather chooser read back. Time passes through the slider: the time buttons only
 * move it, and its handler turns the position into an hour for the sky, the background picture and
 * the matching toggle.
 */
#include "game/ui/game/weather/UIWeather.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "platform/controls/Controls.h"
#include "platform/sky/SkyControl.h"

ENGINE_REGISTER(UIWeather)

using platform::sky::Season;
using platform::sky::SkyControl;

namespace {

// For the actions that cannot work without a sky. The start-up restore does its own null check
// instead, because a scene may have none.
SkyControl& Sky() {
    return engine::Require(SkyControl::Instance(), "sky");
}

void Cue(std::string_view name) {
    AudioManager::Instance->PlaySound(std::string(name));
}

// Switches a toggle on when it is off.
void SwitchOn(const std::vector<engine::Ref<engine::Toggle>>& toggles, int index, const char* what) {
    // The index comes from a saved identifier or a time band, while the list is filled outside
    // this code, so a list that is too short ends in a warning rather than a read past its end.
    if (index < 0 || index >= static_cast<int>(toggles.size())) {
        engine::Log::Warning(std::string("UIWeather: no ") + what + " toggle " + std::to_string(index) + " (of " +
                             std::to_string(toggles.size()) + ")");
        return;
    }
    engine::Toggle& toggle = *toggles[index];
    if (!toggle.IsOn()) toggle.SetIsOn(true);
}

} // namespace

void UIWeather::Reflect(engine::TypeBuilder<UIWeather>& t) {
    t.Field("Panel_Common", &UIWeather::Panel_Common);
    t.Field("MiniMap", &UIWeather::MiniMap);
    t.Field("Panel_Weather", &UIWeather::Panel_Weather);
    t.Field("Panel_Time", &UIWeather::Panel_Time);
    t.Field("WeatherToggles", &UIWeather::WeatherToggles);
    t.Field("TimeToggles", &UIWeather::TimeToggles);
    t.Field("sliderTime", &UIWeather::sliderTime);
    t.Field("ImageBack", &UIWeather::ImageBack);
    t.Field("ImagerSet", &UIWeather::ImagerSet);
    // Start passes this same text to Invoke, so the two strings must change together.
    t.Method("DelayInit", &UIWeather::DelayInit);
    t.Method("ShowWeather", &UIWeather::ShowWeather);
    t.Method("ShowTime", &UIWeather::ShowTime);
    t.Method("Hide", &UIWeather::Hide);
    t.Method("SetWeatherID", &UIWeather::SetWeatherID);
    t.Method("AutoWeather", &UIWeather::AutoWeather);
    t.Method("ChangeTimeSlider", &UIWeather::ChangeTimeSlider);
    t.Method("ChangeTimeClick", &UIWeather::ChangeTimeClick);
}

void UIWeather::Start() {
    Invoke("DelayInit", 1.0f);
}

void UIWeather::DelayInit() {
    // A scene without a sky has no weather to restore.
    SkyControl* found = SkyControl::Instance();
    if (!found) {
        engine::Log::Info("UIWeather: no sky in the scene; the saved weather is not restored");
        return;
    }
    SkyControl& sky = *found;
    const int id = PrefsKey::WeatherID();
    // Automatic weather is a mode and is not sent to the sky as a preset; it sets the saved flag,
    // which the steps below read again.
    if (id == kAutomatic) PrefsKey::SetIsAutoWeather(true);
    else sky.ChangeWeather(id);
    // ChangeWeather alone does not settle the season here: a saved 8 or 9 also turns the automatic
    // season off and sets winter, as SetWeatherID did when it was chosen.
    if (IsWinter(id) && !PrefsKey::IsAutoWeather()) {
        sky.SetAutoSeason(false);
        sky.SetSeason(Season::Winter);
    }
    sky.SetAutoWeather(PrefsKey::IsAutoWeather());
}

// Each limit belongs to the band that starts there: 11.0 gives 1 and 10.9 gives 0. Night is split
// over midnight, so 2.0 and 22.0 both give 3. The result is always 0 to 3 and serves as an index
// for pictures and toggles.
int UIWeather::TimeBand(float hour) {
    if (hour < 6.0f) return 3;
    if (hour < 11.0f) return 0;
    if (hour < 15.0f) return 1;
    if (hour < 20.0f) return 2;
    return 3;
}

void UIWeather::SetHud(bool shown) {
    Panel_Common->SetActive(shown);
    // The mini map may be absent, unlike the common panel, which is used unchecked.
    if (engine::SceneObject* map = MiniMap.Get()) map->SetActive(shown);
    platform::controls::Controls::SetTouchControlsEnabled(shown);
}

void UIWeather::ShowChooser(engine::SceneObject& chooser) {
    Cue(AudioManager::Cues::PanelShow);
    SetHud(false);
    chooser.SetActive(true);
}

void UIWeather::ShowWeather() {
    ShowChooser(*Panel_Weather);
    const int id = PrefsKey::WeatherID();
    // The random choice and the three it draws from share one toggle.
    SwitchOn(WeatherToggles, id >= 1 && id <= 4 ? 1 : id, "weather");
}

void UIWeather::ShowTime() {
    ShowChooser(*Panel_Time);
    // The slider runs from 0 to 1 over a whole day, so 18:00 becomes 0.75.
    sliderTime->SetValue(Sky().TimeOfDay() / 24.0f);
}

void UIWeather::Hide() {
    Cue(AudioManager::Cues::PanelHide);
    // Both panels are switched off, so the caller need not know which one was open.
    Panel_Weather->SetActive(false);
    Panel_Time->SetActive(false);
    SetHud(true);
}

void UIWeather::SetWeatherID(int id) {
    Cue(AudioManager::Cues::ClickButton);
    SkyControl& sky = Sky();
    sky.SetAutoWeather(false);
    // The draw must come before the calls below, so that the sky, the saved choice and the winter
    // test all use the same number.
    if (id == kRandom) id = engine::Random::Range(1, 5);
    sky.ChangeWeather(id);
    PrefsKey::SetWeatherID(id);
    PrefsKey::SetIsAutoWeather(false);
    // Preset 8 fixes the season at winter; preset 3 sets spring and leaves the automatic season
    // on.
    sky.SetAutoSeason(!IsWinter(id));
    sky.SetSeason(IsWinter(id) ? Season::Winter : Season::Spring);
}

void UIWeather::AutoWeather() {
    Cue(AudioManager::Cues::ClickButton);
    // Saving the automatic identifier replaces the earlier preset, so DelayInit does not apply
    // that preset at the next start.
    PrefsKey::SetWeatherID(kAutomatic);
    PrefsKey::SetIsAutoWeather(true);
    SkyControl& sky = Sky();
    sky.SetAutoSeason(true);
    sky.SetAutoWeather(true);
}

void UIWeather::ChangeTimeSlider() {
    // The slider never rests below 0.01 (hour 0.24, night).
    if (sliderTime->Value() < kLowestSlider) sliderTime->SetValueWithoutNotify(kLowestSlider);
    const float hour = sliderTime->Value() * 24.0f;
    Sky().SetTimeOfDay(hour);
    const int band = TimeBand(hour);
    // TimeBand is never negative, so the upper bound is enough. With too few pictures the current
    // one stays.
    if (band < static_cast<int>(ImagerSet.size())) ImageBack->SetSprite(ImagerSet[band]);
    SwitchOn(TimeToggles, band, "time");
}

void UIWeather::ChangeTimeClick(int index) {
    Cue(AudioManager::Cues::ClickButton);
    // Index 2 gives 15 / 24 = 0.625. An index outside 0 to 3 gives 0, which ChangeTimeSlider
    // raises to its lowest value when it runs.
    sliderTime->SetValue(index >= 0 && index < 4 ? kButtonHours[index] / 24.0f : 0.0f);
}

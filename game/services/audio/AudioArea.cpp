/*
 * Fades between a zone's own music and the sky's ambient sound as the listener comes and goes. The
 * trigger callbacks only flip Active and DeActive and note times and volumes, while Update does
 * the fading, one step per frame. Start must have recorded the sky's volume first, because that is
 * the level the fade-out returns to. The music source belongs to the shared AudioManager, so
 * BGVolume is this zone's own copy of a level that other code can also change.
 */
#include "game/services/audio/AudioArea.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/audio/AudioManager.h"
#include "platform/sky/SkyControl.h"

ENGINE_REGISTER(AudioArea)

void AudioArea::Reflect(engine::TypeBuilder<AudioArea>& t) {
    t.Field("MusicClip", &AudioArea::MusicClip);
    t.Field("BGVolume", &AudioArea::BGVolume);
    t.Field("Active", &AudioArea::Active);
    t.Field("DeActive", &AudioArea::DeActive);
    t.Field("StartVolume", &AudioArea::StartVolume);
    t.Field("ExitTime", &AudioArea::ExitTime);
    t.Field("UseHeight", &AudioArea::UseHeight);
    t.Field("AreaHeight", &AudioArea::AreaHeight);
}

namespace {
platform::sky::SkyControl& Sky() {
    return engine::Require(platform::sky::SkyControl::Instance(), "the scene's sky");
}
// Measures the topmost object of the collider's hierarchy, so a detector mounted on a child is
// judged by where its root stands.
float RootHeight(const engine::Collider& other) {
    return other.Object().Root()->Position().y;
}
} // namespace

void AudioArea::Start() {
    StartVolume = Sky().AmbientVolume();
    // The top of a unit box scaled to the zone.
    if (UseHeight) AreaHeight = Object().Position().y + Object().LocalScale().y / 2.0f;
}

// While Active is set, further entries are ignored, so the track is not restarted.
void AudioArea::OnTriggerEnter(engine::Collider& other) {
    if (Active || other.Object().Name() != kDetector) return;
    // A zone at y 10 with scale 4 has its top at 12: a root at 12 still enters, one at 12.1 does
    // not.
    if (UseHeight && RootHeight(other) > AreaHeight) return;
    Active = true;
    AudioManager::Instance->PlayBG(MusicClip);
    // PlayBG leaves the volume alone, so the fade-in continues from the source's present level,
    // even when re-entry interrupts a fade-out.
    BGVolume = AudioManager::Instance->AudioMusic->Volume();
}

void AudioArea::OnTriggerExit(engine::Collider& other) {
    if (!Active || other.Object().Name() != kDetector) return;
    if (UseHeight && RootHeight(other) <= AreaHeight - kExitMargin) return;
    Active = false;
    DeActive = true;
    ExitTime = engine::Time::GameTime();
}

void AudioArea::Update() {
    // Active is tested first, so re-entry halts a pending fade-out although DeActive is still set.
    // From silence to full takes about 100 frames, so the duration depends on the frame rate.
    if (Active) {
        platform::sky::SkyControl& sky = Sky();
        if (sky.AmbientVolume() > 0.0f) sky.SetAmbientVolume(sky.AmbientVolume() - kStep);
        if (BGVolume < 1.0f) {
            BGVolume += kStep;
            AudioManager::Instance->AudioMusic->SetVolume(BGVolume);
        }
    } else if (DeActive && engine::Time::GameTime() - ExitTime > kExitDelay) {
        platform::sky::SkyControl& sky = Sky();
        if (sky.AmbientVolume() < StartVolume) sky.SetAmbientVolume(sky.AmbientVolume() + kStep);
        if (BGVolume > 0.0f) {
            BGVolume -= kStep;
            AudioManager::Instance->AudioMusic->SetVolume(BGVolume);
        }
        // Both fades must finish before the zone goes idle; until then the slower one keeps
        // stepping.
        if (sky.AmbientVolume() >= StartVolume && BGVolume <= 0.0f) DeActive = false;
    }
}

/*
 * Simulates playback by bookkeeping instead of a per-frame update. Advance charges the unscaled
 * time since its last call to the clip and the one-shots, and it runs whenever playback state is
 * queried. Pitch changes, pauses and new sounds call it first, so that the elapsed time counts
 * under the old state. Each sound started is also handed to the AudioRecorder.
 */
#include "engine/audio/AudioSource.h"

#include "engine/World.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(AudioSource)

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip_);
    t.Field("volume", &AudioSource::volume_);
    t.Field("pitch", &AudioSource::pitch_);
    t.Field("loop", &AudioSource::loop_);
    t.Field("mute", &AudioSource::mute_);
    t.Field("playOnAwake", &AudioSource::playOnAwake_);
    t.Field("minDistance", &AudioSource::minDistance_);
    t.Field("maxDistance", &AudioSource::maxDistance_);
    t.Field("spatialBlend", &AudioSource::spatialBlend_);
    t.Field("output", &AudioSource::output_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    Advance(); // what played so far played at the old pitch
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::OnEnable() {
    // Restarting the clock here keeps the time before enabling from being charged to the next
    // sound.
    lastTime_ = Time::UnscaledTimeAsDouble();
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source ('" + Object().Name() + "')");
    return false;
}

// Const because getters such as IsPlaying call it; the voices and the clock it moves are mutable.
void AudioSource::Advance() const {
    const double now = Time::UnscaledTimeAsDouble();
    const double elapsed = now - lastTime_;
    // The clock moves even while paused, so paused time is dropped and does not arrive in one jump
    // after UnPause.
    lastTime_ = now;
    if (paused_ || elapsed <= 0.0) return;
    // A negative pitch also moves forward: 2 seconds at pitch -1.5 add 3 seconds of clip.
    const double played = elapsed * std::abs(pitch_);
    if (playing_) {
        main_.progress += played;
        const double length = main_.clip ? main_.clip->Length() : 0.0;
        // A loop keeps the remainder, so 5 seconds into a 2-second clip becomes 1. A looping clip
        // of length 0 must not reach fmod, which would give NaN; it ends in the branch below.
        if (loop_ && length > 0.0)
            main_.progress = std::fmod(main_.progress, length);
        else if (main_.progress >= length)
            playing_ = false;
    }
    for (Voice& v : oneShots_) v.progress += played;
    std::erase_if(oneShots_, [](const Voice& v) { return v.progress >= v.clip->Length(); });
}

void AudioSource::RecordPlay(const AudioClip& clip, float volume, bool oneShot) const {
    AudioPlay p;
    p.time = Time::UnscaledTimeAsDouble();
    p.gameTime = Time::GameTimeAsDouble();
    p.frame = Time::FrameCount();
    p.inFixedStep = Time::InFixedStep();
    p.source = Ref<AudioSource>(const_cast<AudioSource*>(this));
    p.object = Object().Path();
    p.clip = clip.Name();
    p.pitch = pitch_;
    p.volume = volume;
    p.oneShot = oneShot;
    p.loop = !oneShot && loop_;
    p.mute = mute_;
    // A mixer without a path is recorded by its name.
    if (output_) p.mixer = output_->Path().empty() ? output_->Name() : output_->Path();
    AudioRecorder::Current().Record(std::move(p));
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("play")) return;
    // Must come before the reset below: it brings lastTime_ up to now, so the restarted clip is
    // not charged for earlier time.
    Advance();
    playing_ = true;
    paused_ = false;
    // The voice holds its own reference, so a SetClip during playback leaves the running sound as
    // it is.
    main_.clip = clip_;
    main_.progress = 0.0;
    RecordPlay(*clip_, volume_, false);
    // A clip without length is still recorded, but ends at once.
    if (clip_->Length() <= 0.0f && !loop_) playing_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip on '" + Object().Name() + "'");
        return;
    }
    if (!CanPlay("play")) return;
    Advance();
    RecordPlay(*clip, volume_ * volumeScale, true);
    // The record is made first because the clip is moved away here. Only clips with a length are
    // kept, so no voice is null when Advance reads its length.
    if (clip->Length() > 0.0f) oneShots_.push_back({std::move(clip), 0.0});
}

void AudioSource::Stop() {
    Advance();
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    Advance();
    paused_ = true;
}

void AudioSource::UnPause() {
    Advance();
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    Advance();
    return !paused_ && (playing_ || !oneShots_.empty());
}

float AudioSource::Time() const {
    Advance();
    return playing_ ? static_cast<float>(main_.progress) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    Advance();
    if (!playing_) return;
    const double length = main_.clip ? main_.clip->Length() : 0.0;
    main_.progress = std::clamp(static_cast<double>(seconds), 0.0, length);
}

int AudioSource::OneShotCount() const {
    Advance();
    return static_cast<int>(oneShots_.size());
}

} // namespace engine

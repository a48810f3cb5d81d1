#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <memory>
#include <vector>

namespace engine {

// A source of sound on an object. Nothing is heard; every sound started is
// recorded (AudioRecorder) and the source keeps the time each one plays.
//
// Play() starts the source's clip from the beginning (again if it was
// playing); PlayOneShot(clip, volumeScale) starts a further sound that
// overlaps the clip and other one-shots and ends on its own (a volume scale
// above 1 is allowed). IsPlaying() is true while the clip or any one-shot
// still plays and the source is not paused. Sounds advance on the unscaled
// clock (a time scale of 0 does not stop them) at |pitch| seconds of clip per
// second; a pitch change applies from then on. Volume is kept in 0..1 and
// pitch in -3..3. A disabled source, or one on an inactive object, plays
// nothing (a warning is logged); disabling a source stops it, and enabling
// one with PlayOnAwake() and a clip plays it.
class AudioSource : public Component {
    ENGINE_TYPE(AudioSource, Component)
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float d) { minDistance_ = d; }
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d) { maxDistance_ = d; }
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b) { spatialBlend_ = b; }
    const std::shared_ptr<AudioMixer>& Output() const { return output_; }
    void SetOutput(std::shared_ptr<AudioMixer> mixer) { output_ = std::move(mixer); }

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the clip (0 when it is not playing).
    float Time() const;
    void SetTime(float seconds);
    // One-shots still playing.
    int OneShotCount() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double progress = 0.0; // seconds of clip played
    };
    bool CanPlay(const char* what) const;
    void Advance() const; // brings the voices to the current time
    void RecordPlay(const AudioClip& clip, float volume, bool oneShot) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float spatialBlend_ = 0.0f;
    std::shared_ptr<AudioMixer> output_;

    mutable bool playing_ = false;
    mutable Voice main_;
    mutable std::vector<Voice> oneShots_;
    mutable double lastTime_ = 0.0;
    bool paused_ = false;
};

} // namespace engine

/*
 * Checks audio sources, the recorder of started sounds and the exposed levels of a mixer, using
 * clips from the media test folder. World steps are fixed at 0.1 s, so playback positions and ends
 * can be told by counting steps. What a source starts is read back through
 * AudioRecorder::Current(), and loading a mixer path twice reaches one shared object.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class AudioSourceTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "media";
        // The step counts in the tests rest on this value: a 0.5 s clip lasts five steps and a 2 s
        // clip twenty.
        s.frameTime = 0.1;
    }
    AudioSource& MakeSource(const char* name = "Voice") {
        SceneObject* o = SceneObject::Create(name);
        auto* s = o->AddComponent<AudioSource>();
        return *s;
    }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    AudioSource& s = MakeSource();
    auto step = Resources::Load<AudioClip>("Audio/Step"); // 0.5 s
    ASSERT_TRUE(step);
    EXPECT_FALSE(s.IsPlaying());

    s.PlayOneShot(step, 1.5f);
    World().Step(); // 0.1 s
    // Started at 0.1 s, this one ends at 0.6 s, one step after the first.
    s.PlayOneShot(step);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.OneShotCount(), 2);
    World().StepFrames(4); // 0.5 s: the first has ended
    EXPECT_EQ(s.OneShotCount(), 1);
    EXPECT_TRUE(s.IsPlaying());
    World().Step();
    EXPECT_FALSE(s.IsPlaying());

    // Pitch 2 plays the clip in half the time; a one-shot never becomes the source's clip.
    s.SetPitch(2.0f);
    s.PlayOneShot(step);
    EXPECT_EQ(s.Clip(), nullptr);
    // At pitch 2 the 0.5 s clip lasts 0.25 s: still playing after two steps, over after the third.
    World().StepFrames(2);
    EXPECT_TRUE(s.IsPlaying());
    World().StepFrames(1);
    EXPECT_FALSE(s.IsPlaying());

    // Stop ends the one-shots too; the clock is unscaled.
    Time::SetTimeScale(0.0f);
    s.PlayOneShot(step);
    // The pitch is still 2, so 0.2 s leaves the 0.25 s playback unfinished and Stop has something
    // to end.
    World().StepFrames(2);
    EXPECT_TRUE(s.IsPlaying());
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ClipPlaybackLoopsPausesAndRestarts) {
    AudioSource& s = MakeSource();
    s.SetClip(Resources::Load<AudioClip>("Audio/Music")); // 2 s
    s.Play();
    World().StepFrames(15);
    EXPECT_NEAR(s.Time(), 1.5f, 1e-5f);
    s.Pause();
    // The ten paused steps do not count: playback resumes from 1.5 s, and six more steps pass the
    // end.
    World().StepFrames(10);
    EXPECT_FALSE(s.IsPlaying());
    s.UnPause();
    World().StepFrames(6);
    EXPECT_FALSE(s.IsPlaying()); // 2.1 s of a 2 s clip

    s.SetLoop(true);
    s.Play();
    World().StepFrames(25);
    EXPECT_TRUE(s.IsPlaying());
    // 25 steps make 2.5 s, which a looping 2 s clip shows as 0.5 s.
    EXPECT_NEAR(s.Time(), 0.5f, 1e-5f);
    s.Play(); // from the start again
    EXPECT_FLOAT_EQ(s.Time(), 0.0f);

    // Out-of-range values are clamped rather than refused: volume to at most 1, pitch to no lower
    // than -3.
    s.SetVolume(3.0f);
    s.SetPitch(-5.0f);
    EXPECT_FLOAT_EQ(s.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(s.Pitch(), -3.0f);
}

TEST_F(AudioSourceTest, TheRecorderKeepsWhatPlayedWhereAndHow) {
    AudioSource& voice = MakeSource("Troo");
    AudioSource& body = MakeSource("Body");
    auto step = Resources::Load<AudioClip>("Audio/Step");
    voice.SetOutput(Resources::Load<AudioMixer>("Audio/SoundMixer"));
    World().StepFrames(3);
    voice.SetPitch(1.25f);
    voice.SetVolume(0.5f);
    voice.PlayOneShot(step, 2.0f);
    body.SetClip(Resources::Load<AudioClip>("Audio/Music"));
    body.SetLoop(true);
    body.Play();

    AudioRecorder& rec = AudioRecorder::Current();
    // An assertion, not an expectation, because the entries are indexed next.
    ASSERT_EQ(rec.Plays().size(), 2u);
    const AudioPlay& first = rec.Plays()[0];
    EXPECT_EQ(first.clip, "Step");
    EXPECT_EQ(first.object, "Troo");
    EXPECT_EQ(first.source.Get(), &voice);
    EXPECT_FLOAT_EQ(first.pitch, 1.25f);
    EXPECT_FLOAT_EQ(first.volume, 1.0f); // 0.5 x a volume scale of 2
    EXPECT_TRUE(first.oneShot);
    // Three steps of 0.1 s ran before the play, hence frame 3 and 0.3 s.
    EXPECT_EQ(first.frame, 3);
    EXPECT_NEAR(first.time, 0.3, 1e-9);
    EXPECT_EQ(first.mixer, "Audio/SoundMixer");
    EXPECT_TRUE(rec.Last()->loop);
    EXPECT_EQ(rec.Count("Music"), 1);
    EXPECT_EQ(rec.Of("Step", &body).size(), 0u);
    EXPECT_EQ(rec.On(body).size(), 1u);
}

TEST_F(AudioSourceTest, DisabledSourcesPlayNothingAndEnablingPlaysOnAwake) {
    AudioSource& s = MakeSource();
    auto step = Resources::Load<AudioClip>("Audio/Step");
    s.SetClip(step);
    s.SetEnabled(false);
    Log::Clear();
    s.Play();
    s.PlayOneShot(step);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(Log::Contains("Can not play a disabled audio source", LogLevel::Warning));
    // Refused plays leave no record.
    EXPECT_EQ(AudioRecorder::Current().Total(), 0);

    s.SetEnabled(true); // plays on awake
    EXPECT_TRUE(s.IsPlaying());
    // Reactivating the object plays on awake again, which makes the second recorded Step.
    s.Object().SetActive(false);
    s.Object().SetActive(true);
    EXPECT_EQ(AudioRecorder::Current().Count("Step"), 2);
    s.SetPlayOnAwake(false);
    s.SetEnabled(false);
    EXPECT_FALSE(s.IsPlaying());
    s.SetEnabled(true);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, MixersSetOnlyExposedLevels) {
    auto mixer = Resources::Load<AudioMixer>("Audio/SoundMixer");
    float v = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("Low", v));
    EXPECT_FLOAT_EQ(v, -10.0f);
    EXPECT_TRUE(mixer->SetFloat("AudioValue", -80.0f));
    // A name that is not exposed is refused for writing and reading alike.
    EXPECT_FALSE(mixer->SetFloat("Volume", -5.0f));
    EXPECT_FALSE(mixer->GetFloat("Volume", v));
    EXPECT_TRUE(Resources::Load<AudioMixer>("Audio/SoundMixer")->GetFloat("AudioValue", v));
    EXPECT_FLOAT_EQ(v, -80.0f); // the one shared mixer
    // Clearing drops the value set above, and the level reads 0 again.
    EXPECT_TRUE(mixer->ClearFloat("AudioValue"));
    mixer->GetFloat("AudioValue", v);
    EXPECT_FLOAT_EQ(v, 0.0f);
    // 10 to the power -20 / 20 is 0.1.
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(-20.0f), 0.1f, 1e-6f);

    AudioMixer bad;
    LoadContext ctx("Audio/Bad.json");
    // A level given as text is a content error, not a silent 0.
    EXPECT_THROW(bad.LoadFromJson(nlohmann::json::parse(R"({"exposed": {"A": "loud"}})"), ctx), ContentError);
}

} // namespace

#include "game/services/audio/AudioManager.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioArea.h"
#include "platform/sky/SkyControl.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AudioManagerTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        World().SetFrameTime(1.0 / 60.0);
    }
    // The game's audio manager from content.
    static AudioManager* Manager() {
        SceneObject* o = Instantiate(*Resources::Load<Template>("Audio/AudioManager"));
        return o->GetComponent<AudioManager>();
    }
    static AudioSource& SoundOf(AudioManager& m) { return *m.AudioSound; }
};

TEST_F(AudioManagerTest, EachCuePlaysItsClipOnceOnTheEffectSource) {
    AudioManager* manager = Manager();
    ASSERT_EQ(AudioManager::Instance.Get(), manager);
    const std::pair<const char*, const char*> cues[] = {
        {"QuestComplete", "QuestComplete"},
        {"ClickButton", "ButtonClick"},
        {"DropItemShow", "DropItemShow"},
        {"DropItemInteract", "DropItemInteract"},
        {"PanelHide", "PanelHide"},
        {"DropEquip", "DropEquip"},
        {"Gold", "Gold"},
        {"PanelShow", "PanelShow"},
        {"LevelUp", "PlayerLevelUp"},
        {"Revival", "PlayerRevival"},
    };
    for (const auto& [cue, clip] : cues) {
        AudioRecorder::Current().Clear();
        manager->PlaySound(cue);
        ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u) << cue;
        const AudioPlay& play = AudioRecorder::Current().Plays().front();
        EXPECT_EQ(play.clip, clip) << cue;
        EXPECT_TRUE(play.oneShot) << cue;
        EXPECT_EQ(play.source.Get(), &SoundOf(*manager)) << cue;
        EXPECT_EQ(play.mixer, "Audio/Mixers/SoundMixer") << cue;
    }
    // Names outside the table (the headshot banner's cue, an empty name) only warn.
    for (const char* unknown : {"Interface/PickUpHeadshot", "", "revival"}) {
        AudioRecorder::Current().Clear();
        Log::Clear();
        manager->PlaySound(std::string(unknown));
        EXPECT_TRUE(AudioRecorder::Current().Plays().empty()) << unknown;
        EXPECT_TRUE(Log::Contains("No This AudioClip", LogLevel::Warning)) << unknown;
    }
    // A held clip plays as it is; no clip plays nothing.
    AudioRecorder::Current().Clear();
    manager->PlaySound(AudioClip::Create("Teleport", 1.0f));
    manager->PlaySound(std::shared_ptr<AudioClip>());
    ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u);
    EXPECT_EQ(AudioRecorder::Current().Plays().front().clip, "Teleport");
}

TEST_F(AudioManagerTest, WithoutAnEffectSourceNothingPlaysAndNothingIsLogged) {
    SceneObject* o = SceneObject::Create("Audio");
    auto* manager = o->AddComponent<AudioManager>();
    manager->PlaySound(std::string("ClickButton"));
    manager->PlaySound(std::string("Unknown"));
    manager->PlaySound(AudioClip::Create("Teleport", 1.0f));
    EXPECT_EQ(AudioRecorder::Current().Total(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(AudioManagerTest, MixersTakeTheSavedLevelsAtStartAndWhenAsked) {
    PrefsKey::SetGameSoundValue(-12.0f);
    PrefsKey::SetGameMusicValue(-30.0f);
    AudioManager* manager = Manager();
    World().Step();
    float level = 0;
    ASSERT_TRUE(manager->MixerSound->GetFloat("AudioValue", level));
    EXPECT_FLOAT_EQ(level, -12.0f);
    ASSERT_TRUE(manager->MixerMusic->GetFloat("AudioValue", level));
    EXPECT_FLOAT_EQ(level, -30.0f);
    PrefsKey::SetGameSoundValue(-80.0f); // the options panel saves, then asks
    manager->SetSoundValue();
    manager->MixerSound->GetFloat("AudioValue", level);
    EXPECT_FLOAT_EQ(level, -80.0f);
}

TEST_F(AudioManagerTest, ANewerManagerTakesOverAndTheOlderComponentGoes) {
    AudioManager* first = Manager();
    SceneObject* firstObject = &first->Object();
    Ref<AudioManager> old(first);
    AudioManager* second = Manager();
    World().Step();
    EXPECT_EQ(AudioManager::Instance.Get(), second);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneObject::FindByName("AudioManager(Clone)"), firstObject); // its object stays
}

// A music zone (a 10-unit trigger box at the origin) under a sky, and a listener to walk in and out.
class AudioAreaTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        World().SetFrameTime(1.0 / 50.0); // one fixed step per frame
        sky = SceneObject::Create("Sky")->AddComponent<platform::sky::SkyControl>();
        sky->autoWeather = false;
        sky->SetAmbientVolume(0.6f);
        manager = Manager();
        zone = SceneObject::Create("Cave");
        zone->SetLocalScale({10, 10, 10});
        zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
        area = zone->AddComponent<AudioArea>();
        area->MusicClip = AudioClip::Create("CaveTheme", 60.0f);
        listener = SceneObject::Create("Player");
        auto* body = listener->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        SceneObject* detect = SceneObject::Create(AudioArea::kDetector);
        detect->SetParent(listener, false);
        detect->AddComponent<SphereCollider>()->SetRadius(0.5f);
        listener->SetPosition({30, 0, 0});
        World().Step();
    }
    void MoveTo(const Vector3& p) {
        listener->SetPosition(p);
        World().Step();
    }
    float Music() const { return manager->AudioMusic->Volume(); }

    platform::sky::SkyControl* sky = nullptr;
    AudioManager* manager = nullptr;
    SceneObject* zone = nullptr;
    AudioArea* area = nullptr;
    SceneObject* listener = nullptr;
};

TEST_F(AudioAreaTest, EnteringFadesTheTrackInAHundredthAFrameAndLeavingFadesItOutTwoSecondsLater) {
    EXPECT_FLOAT_EQ(area->StartVolume, 0.6f);
    MoveTo({0, 0, 0});
    ASSERT_TRUE(area->Active);
    ASSERT_NE(AudioRecorder::Current().Last(), nullptr);
    EXPECT_EQ(AudioRecorder::Current().Last()->clip, "CaveTheme");
    int frames = 1; // the frame that entered already stepped once
    while (Music() < 1.0f && frames < 200) {
        World().Step();
        ++frames;
    }
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 101); // from silence to full in about 100 frames
    EXPECT_FLOAT_EQ(sky->AmbientVolume(), 0.0f);

    MoveTo({30, 0, 0});
    ASSERT_TRUE(area->DeActive);
    World().StepSeconds(1.9);
    EXPECT_FLOAT_EQ(Music(), 1.0f); // still waiting
    World().StepSeconds(0.2);
    EXPECT_LT(Music(), 1.0f);
    World().StepSeconds(3.0);
    EXPECT_FALSE(area->DeActive);
    EXPECT_FLOAT_EQ(Music(), 0.0f);
    EXPECT_GE(sky->AmbientVolume(), 0.6f); // back up in steps of a hundredth: at or just past the start
    EXPECT_LT(sky->AmbientVolume(), 0.611f);
    EXPECT_TRUE(manager->AudioMusic->IsPlaying()); // the track plays on, silent
}

TEST_F(AudioAreaTest, WithHeightOnlyAListenerBelowTheTopCounts) {
    area->UseHeight = true;
    area->Start(); // the top: half the zone's height above its centre
    EXPECT_FLOAT_EQ(area->AreaHeight, 5.0f);
    // Entering through the roof (the root above the top) starts nothing.
    listener->SetPosition({0, 5.4f, 0});
    area->OnTriggerEnter(*listener->Find(AudioArea::kDetector)->GetComponent<SphereCollider>());
    EXPECT_FALSE(area->Active);
    MoveTo({0, 0, 0});
    EXPECT_TRUE(area->Active);
    // Leaving sideways below the top minus half a unit does not count as leaving.
    SphereCollider& detect = *listener->Find(AudioArea::kDetector)->GetComponent<SphereCollider>();
    area->OnTriggerExit(detect);
    EXPECT_TRUE(area->Active);
    // Only a root above the top minus half a unit leaves; one at the top itself enters.
    listener->SetPosition({0, 4.5f, 0});
    area->OnTriggerExit(detect);
    EXPECT_TRUE(area->Active);
    listener->SetPosition({0, 4.6f, 0});
    area->OnTriggerExit(detect);
    EXPECT_FALSE(area->Active);
    EXPECT_TRUE(area->DeActive);
    listener->SetPosition({0, 5.0f, 0});
    area->OnTriggerEnter(detect);
    EXPECT_TRUE(area->Active);
}

} // namespace

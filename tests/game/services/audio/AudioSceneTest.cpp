// The sound of the shipped game scene: the saved levels reach what the world
// plays through the audio manager's two mixers, and the music zones bring their
// tracks in and out against the sky's ambient sound around the player.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/terrain/Terrain.h"
#include "game/creature/core/Creature.h"
#include "game/creature/wild/Elongata.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioArea.h"
#include "game/services/audio/AudioManager.h"
#include "platform/sky/SkyControl.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class AudioSceneTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        World().SetFrameTime(1.0 / 60.0); // the zones fade a hundredth a frame
    }
    void Load() {
        PrefsKey::SetGameSoundValue(-20.0f);
        PrefsKey::SetGameMusicValue(-30.0f);
        World().Scenes().LoadNow("GameScene");
        World().Step();
        manager = AudioManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
    }
    static float Level(const AudioMixer& mixer) {
        float value = 1.0f;
        EXPECT_TRUE(mixer.GetFloat("AudioValue", value));
        return value;
    }
    static std::string PathOf(const SceneObject& o) {
        return o.Parent() ? PathOf(*o.Parent()) + "/" + o.Name() : o.Name();
    }
    // Whether a sound's source belongs to a creature (the wild ones, the player's, the lair's).
    static bool OfACreature(const AudioSource& s) {
        const SceneObject& root = *s.Object().Root();
        return root.GetComponent<Creature>() || root.GetComponent<Elongata>();
    }

    // Puts the player's creature on the ground at (x, z) and lets the physics see it there.
    static void PutPlayerAt(float x, float z) {
        const float ground = Terrain::ActiveTerrain()->SampleHeight({x, 0, z});
        Player::player->SetPosition({x, ground + 1.0f, z});
    }
    static AudioArea& Zone(const char* name) {
        return *Require(SceneObject::FindByName(name), name).GetComponent<AudioArea>();
    }

    AudioManager* manager = nullptr;
};

TEST_F(AudioSceneTest, CreaturesAreHeardThroughTheSoundMixerAtTheSavedSoundLevel) {
    Load();
    World().StepSeconds(20); // the spawner brings the wild species in; they move, call and bite
    ASSERT_NE(manager->MixerSound, nullptr);
    EXPECT_EQ(Level(*manager->MixerSound), -20.0f);
    EXPECT_EQ(Level(*manager->MixerMusic), -30.0f);

    int creatureSources = 0;
    for (const AudioSource* s : FindObjectsOfType<AudioSource>(true)) {
        if (s == manager->AudioMusic.Get()) {
            EXPECT_EQ(s->Output(), manager->MixerMusic);
            continue;
        }
        // Everything else is an effect: the interface cues and every creature's voice,
        // steps and splashes, at the saved sound level.
        EXPECT_EQ(s->Output(), manager->MixerSound) << PathOf(s->Object());
        if (OfACreature(*s)) ++creatureSources;
    }
    const int creatures = static_cast<int>(FindObjectsOfType<Creature>(true).size());
    EXPECT_GE(creatures, 10);
    EXPECT_GE(creatureSources, 2 * creatures);

    // The lair's creature calls when the player's creature comes close.
    Player::player->SetPosition(Require(SceneObject::FindByName("Elongata 1"), "Elongata 1").Position() +
                                Vector3(5, 2, 0));
    World().StepSeconds(1);
    int creatureSounds = 0;
    for (const AudioPlay& play : AudioRecorder::Current().Plays()) {
        const AudioSource* s = play.source.Get();
        if (!s || !OfACreature(*s)) continue;
        ++creatureSounds;
        EXPECT_EQ(play.mixer, "Audio/Mixers/SoundMixer") << play.object << " " << play.clip;
    }
    EXPECT_GT(creatureSounds, 0);
}

TEST_F(AudioSceneTest, TheZoneAroundThePlayerPlaysItsTrackAndFadesItAgainstTheAmbientSound) {
    Load();
    AudioSource& music = *manager->AudioMusic;
    platform::sky::SkyControl& sky = *platform::sky::SkyControl::Instance();
    AudioArea& meadow = Zone("MeadowMusic");
    AudioArea& lake = Zone("LakeMusic");

    // The player's creature starts in the meadow: its track starts on the music source at once,
    // through the music mixer, and comes up to full as the ambient sound goes down.
    World().Step(); // the first contacts are reported on the second frame
    ASSERT_TRUE(meadow.Active);
    ASSERT_NE(music.Clip(), nullptr);
    EXPECT_EQ(music.Clip(), meadow.MusicClip);
    const std::vector<AudioPlay> started = AudioRecorder::Current().On(music);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].mixer, "Audio/Mixers/MusicMixer");
    EXPECT_TRUE(started[0].loop);
    World().StepSeconds(2);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(sky.AmbientVolume(), 0.0f);

    // Away from every zone: after 2 s the track fades out and the ambient sound comes back.
    PutPlayerAt(1500, 1500);
    World().Step();
    EXPECT_FALSE(meadow.Active);
    EXPECT_TRUE(meadow.DeActive);
    World().StepSeconds(1.5);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    World().StepSeconds(2.5);
    EXPECT_FALSE(meadow.DeActive);
    EXPECT_FLOAT_EQ(music.Volume(), 0.0f);
    EXPECT_GE(sky.AmbientVolume(), meadow.StartVolume);

    // At the lake its own track takes over the music source.
    PutPlayerAt(860, 1050);
    World().StepSeconds(2);
    EXPECT_TRUE(lake.Active);
    EXPECT_FALSE(meadow.Active);
    EXPECT_EQ(music.Clip(), lake.MusicClip);
    EXPECT_NE(lake.MusicClip, meadow.MusicClip);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_EQ(AudioRecorder::Current().On(music).size(), 2u);

    // The zones are out of the way of the world's default casts (the creatures' ground probes).
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({410, 290, 400}, Vector3::Down(), hit));
    EXPECT_NE(hit.collider->GetComponent<TerrainCollider>(), nullptr) << PathOf(hit.collider->Object());
}

} // namespace

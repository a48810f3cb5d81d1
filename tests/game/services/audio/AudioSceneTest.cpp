// The sound of the shipped game scene: the saved levels reach what the world
// plays through the audio manager's two mixers.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/core/Creature.h"
#include "game/creature/wild/Elongata.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class AudioSceneTest : public primeval::testing::WorldTest {
protected:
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

} // namespace

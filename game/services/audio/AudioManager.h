#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>

// The scene's sound service: plays the interface and event cues by name and
// the clips other components hold on its effect source, plays the music of the
// current music zone on its music source, and gives the two mixers the saved
// effect and music levels.
class AudioManager : public engine::Component {
    ENGINE_TYPE(AudioManager, engine::Component)
public:
    // The cue names.
    struct Cues {
        static constexpr std::string_view QuestComplete = "QuestComplete";
        static constexpr std::string_view ClickButton = "ClickButton";
        static constexpr std::string_view DropItemShow = "DropItemShow";
        static constexpr std::string_view DropItemInteract = "DropItemInteract";
        static constexpr std::string_view PanelHide = "PanelHide";
        static constexpr std::string_view DropEquip = "DropEquip";
        static constexpr std::string_view Gold = "Gold";
        static constexpr std::string_view PanelShow = "PanelShow";
        static constexpr std::string_view LevelUp = "LevelUp";
        static constexpr std::string_view Revival = "Revival";
    };
    // Logged for a cue name it does not know.
    static constexpr const char* kUnknownCue = "No This AudioClip";
    // The mixers' exposed level, in decibels.
    static constexpr const char* kMixerLevel = "AudioValue";

    // The scene's audio manager; a newer one takes over (and the older component goes).
    static engine::Ref<AudioManager> Instance;

    engine::Ref<engine::AudioSource> AudioSound;
    engine::Ref<engine::AudioSource> AudioMusic;
    std::shared_ptr<engine::AudioMixer> MixerSound;
    std::shared_ptr<engine::AudioMixer> MixerMusic;
    std::shared_ptr<engine::AudioClip> DropItemShow;
    std::shared_ptr<engine::AudioClip> DropItemInteract;
    std::shared_ptr<engine::AudioClip> DropEquip;
    std::shared_ptr<engine::AudioClip> Gold;
    std::shared_ptr<engine::AudioClip> QuestComplete;
    std::shared_ptr<engine::AudioClip> ButtonClick;
    std::shared_ptr<engine::AudioClip> PanelShow;
    std::shared_ptr<engine::AudioClip> PanelHide;
    std::shared_ptr<engine::AudioClip> PlayerRevival;
    std::shared_ptr<engine::AudioClip> PlayerLevelUp;

    void Awake() override;
    void Start() override;

    // Plays the cue's clip once on the effect source; an unknown name logs kUnknownCue.
    // Without an effect source nothing plays.
    void PlaySound(const std::string& clipName);
    // Plays the clip once on the effect source, when there is a clip.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    // Plays the clip from its start on the music source.
    void PlayBG(const std::shared_ptr<engine::AudioClip>& clip);
    void UpdateBGVolume(float volume);
    // Give the mixers the saved levels.
    void SetSoundValue();
    void SetMusicValue();

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<AudioManager>& t);

private:
    // The clip of a cue name; null (and false) for a name not in the table.
    bool FindCue(std::string_view name, std::shared_ptr<engine::AudioClip>& clip) const;
};

/*
 * Turns the animator's progress into a sound on a chosen frame slot. Start records the animator's
 * state, Update advances currframe through FrameClock, and FixedUpdate maps the recorded state to
 * a cue and hands it to PlaySound. The last two share currframe and lastframe, which decide
 * whether a slot may sound.
 */
#include "game/home/DinoIdle.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/FrameClock.h"

ENGINE_REGISTER(DinoIdle)

void DinoIdle::Reflect(engine::TypeBuilder<DinoIdle>& t) {
    t.Field("AudioSet", &DinoIdle::AudioSet);
    t.Field("Idleherb", &DinoIdle::Idleherb);
    t.Field("Sniff1", &DinoIdle::Sniff1);
    t.Field("Chew", &DinoIdle::Chew);
    t.Field("Sound1", &DinoIdle::Sound1);
    t.Field("Sound2", &DinoIdle::Sound2);
    t.Field("Sound3", &DinoIdle::Sound3);
    t.Field("Sound4", &DinoIdle::Sound4);
    t.Field("anm", &DinoIdle::anm);
}

void DinoIdle::Start() {
    if (!anm) anm = GetComponent<engine::Animator>();
    if (!AudioSet) AudioSet = GetComponent<engine::AudioSource>();
    CurrAnm = engine::Require(anm.Get(), "DinoIdle's animator").GetCurrentAnimatorStateInfo(0);
    started_ = true;
}

void DinoIdle::Update() {
    const engine::Animator& animator = engine::Require(anm.Get(), "DinoIdle's animator");
    FrameClock::Step(currframe, lastframe, animator.GetAnimatorTransitionInfo(0).NormalizedTime(),
                     animator.GetCurrentAnimatorStateInfo(0).NormalizedTime());
}

void DinoIdle::FixedUpdate() {
    // CurrAnm holds no recorded state until Start has run.
    if (!started_) return;
    if (CurrAnm.IsName("Anky|Idle1B") || CurrAnm.IsName("Anky|Idle1C") || CurrAnm.IsName("Anky|Idle2B"))
        PlaySound("Growl", 2);
    else if (CurrAnm.IsName("Anky|Idle2C"))
        PlaySound("Sniff", 1);
}

void DinoIdle::PlaySound(const std::string& name, int time) {
    // The slot must match exactly, and lastframe blocks further calls while the same slot lasts.
    // Starting lastframe at -1 leaves slot 0 open.
    if (currframe != static_cast<float>(time) || currframe == lastframe) return;
    engine::AssetRef<engine::AudioClip> clip;
    float volume = 1.0f;
    if (name == "Sniff") {
        clip = Sniff1, volume = 0.5f;
    } else if (name == "Chew") {
        clip = Chew, volume = 0.5f;
    } else if (name == "Repose") {
        clip = Idleherb, volume = 0.25f;
    } else if (name != "Growl") {
        // An unknown name leaves before lastframe changes, so it does not use up the slot.
        return;
    }
    engine::AudioSource& source = engine::Require(AudioSet.Get(), "DinoIdle's audio source");
    source.SetPitch(engine::Random::Range(kPitchMin, kPitchMax));
    if (name == "Growl") {
        const engine::AssetRef<engine::AudioClip> growls[] = {Sound1, Sound2, Sound3, Sound4};
        // The index must stay within 0 to 3, the bounds of growls.
        clip = growls[engine::Random::Range(0, 4)];
    }
    source.PlayOneShot(clip, volume);
    lastframe = currframe;
}

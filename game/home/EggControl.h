#pragma once

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/DeviceClock.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/ChildData.h"

#include <string>
#include <vector>

class Creature;

// The nest of the home scene with its egg. A purchase (through the hub's egg
// hand-off) walks the partner onto the nest, lays the egg and counts down its
// incubation on the device clock; at zero the egg breaks and the child is
// placed on the nest. The laying time is stored, so the countdown runs on
// between runs: at the next scene start an unfinished egg resumes and a
// finished one hatches at once. The staged steps wait on the game clock.
class EggControl : public engine::Component {
    ENGINE_TYPE(EggControl, engine::Component)
public:
    // Seconds of game time between two countdown checks, and the wait for the spawner's start.
    static constexpr float kCheckPeriod = 0.5f;
    static constexpr float kInitRetry = 0.5f;
    // The egg animator's int and its values: breaking, broken shell.
    static constexpr const char* kEggState = "State";
    static constexpr int kEggBreaking = 1;
    static constexpr int kEggBroken = 2;

    std::vector<engine::AssetRef<Home::ChildData>> Childs;
    engine::Ref<engine::SceneObject> EggUI;
    engine::Ref<engine::SceneObject> Egg;
    engine::Ref<engine::Animator> EggAni;
    engine::Ref<engine::SceneObject> DinoNest;
    engine::Ref<engine::Text> Text_DinoName;
    engine::Ref<engine::Text> Text_BornTime;
    engine::Ref<engine::Image> Image_Time;
    engine::AssetRef<engine::AudioClip> EggBroken;
    // A purchase lays an egg; when clear the child is born beside the partner at once.
    bool IsSpawnByEgg = true;
    // The partner's animator int "Idle" while it lies on the nest.
    int SleepId = 7;
    // A state played on the partner at once when not empty.
    std::string IdleName;
    engine::Ref<Creature> PartnerCreature;
    // When the egg being counted down was laid (to the second).
    engine::DateTime BornStartTime;
    engine::AssetRef<Home::ChildData> dinoData;
    // Incubation in seconds.
    int BornMaxTime = 129;

    void Awake() override;
    void Start() override;

    // The first egg of Childs resumes, or hatches at once when its time is up;
    // eggs before it that are born without an egg go to the player.
    void InitChildState();
    // Shows the egg of `data` counting down from its stored laying time.
    void HatchEggsNow(const engine::AssetRef<Home::ChildData>& data);
    // A purchase: the staged sequence with or without an egg (stops the ones running).
    void HatchEggs(const engine::AssetRef<Home::ChildData>& Data);
    // The countdown text and fill; past BornMaxTime the egg hatches.
    void CheckTime();
    // "mm:ss" of the seconds remaining, both two digits at least.
    static std::string CountdownText(int remaining);

    engine::Coroutine DelaySpawnEgg();
    engine::Coroutine DelaySpawnChild();
    engine::Coroutine StartHatch();

    static void Reflect(engine::TypeBuilder<EggControl>& t);

private:
    // The stored laying time of `data`; an unreadable one is restarted from now, stored and warned about.
    engine::DateTime LayingTime(Home::ChildData& data);
    void StartCountdown();
    engine::Animator* PartnerAnimator() const;
    void SetPartnerKinematic(bool kinematic) const;
    // The partner stopped and taken out of its own control; given it back.
    void StopPartner() const;
    void ReleasePartner() const;
    // The map camera and the touch controls back, once the scene is over.
    void BackToMap() const;
};

#pragma once

#include "engine/core/math/Vector3.h"
#include "game/creature/core/Creature.h"

#include <string>
#include <vector>

namespace primeval::testing {

// The creature core's test species: a small biped that runs the fixed order of
// work with a small state dispatch over its animator graph (content
// Animators/Test, states "Test|...") and plays its own frame cues. Its template
// is Dinos/Test and its scene Meadow, both under tests/content/game/core.
//
//   state          push                       flags                 cues
//   "Test|Idle"    stop
//   "Test|Walk"    forward, walkPush                                "Step" at 6 and 14
//   "Test|Run"     forward, runPush           body lean             "Step" at 4 and 12
//   "Test|Walk-"   backward, walkPush                               "Step" at 6 and 13
//   "Test|Attack"  forward, attackPush        OnAttack in its       "Atk" at 2, "Bite" at 9
//                                             window (attackFrom..attackTo of nt)
//   "Test|Eat"     none                       OnReset, pinned       "Bite" at 3
//   "Test|Drink"   none                       OnReset, pinned
//   "Test|Sleep"   none                       OnReset, pinned       "Repose" at 1
//   "Test|Die"     stop                       OnReset               until IsDead: "Atk" at 2, "Die" at 12
//   "Test|Die-"    none                       OnReset, IsDead off
//
// Cues: "Step" (body source, the water, splash or step clip by medium; nothing
// in the air, the slot is still used), "Die" (body source, splash or step clip;
// sets IsDead), "Atk" (voice, Test1 or Test2), "Bite" (body) and "Repose"
// (voice). Every cue that acts is also kept in `cues` for tests.
class TestBiped : public Creature {
    ENGINE_TYPE(TestBiped, Creature)
public:
    static constexpr const char* kIdle = "Test|Idle";
    static constexpr const char* kWalk = "Test|Walk";
    static constexpr const char* kRun = "Test|Run";
    static constexpr const char* kBack = "Test|Walk-";
    static constexpr const char* kAttack = "Test|Attack";
    static constexpr const char* kEat = "Test|Eat";
    static constexpr const char* kDrink = "Test|Drink";
    static constexpr const char* kSleep = "Test|Sleep";
    static constexpr const char* kDie = "Test|Die";
    static constexpr const char* kGetUp = "Test|Die-";

    // The idle codes of the graph: idle1 1, idle2 2, eat 5, drink 6, sleep 7.
    static constexpr IdleCodes kIdles{1, 2, 0, 0, 5, 6, 7, 0};

    // Rig bones.
    Bone Spine0, Spine1, Neck0, Tail0, Tail1;
    Bone Left_Hips, Left_Leg, Left_Foot0, Right_Hips, Right_Leg, Right_Foot0;
    // Body and voice clips.
    Clip Waterflush, Hit_jaw, Hit_head, Hit_tail, Smallstep, Smallsplash, Bite;
    Clip Test1, Test2, Test3;

    float walkPush = 32.0f;
    float runPush = 160.0f;
    // A gentle shove while attacking, so the jaws stay on what they bite.
    float attackPush = 4.0f;
    // The attack window on the attack state's normalised time.
    float attackFrom = 0.1f;
    float attackTo = 0.9f;

    // Test hook: while set, "Attack" is written true after the decision each
    // step, as a decision to attack would (the decision of a creature without
    // a player's input clears it).
    bool holdAttack = false;

    // The cues that acted, in order.
    std::vector<std::string> cues;

    // The physics step: the fixed order with this species' plan and dispatch.
    void FixedUpdate() override;
    // After animation: the bends and the ground sensing with the biped plan.
    void LateUpdate() override;
    void OnCollisionStay(const engine::Collision& col) override;
    void OnTriggerEnter(engine::Collider& col) override;

    // The frame-cue player.
    void PlaySound(const std::string& name, int time);

    // The plans the steps hand to the core.
    StepPlan Plan() const;
    LegPlan Legs() const;

    static void Reflect(engine::TypeBuilder<TestBiped>& t);

private:
    void Dispatch();
    void Bends();
    const Clip& Pain() const;
};

} // namespace primeval::testing

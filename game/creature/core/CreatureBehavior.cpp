// AI behaviour execution: one step of the goal the AI holds, by its behaviour
// string, written as animator parameters; eating, drinking and sleeping also
// restore the needs here.
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "game/creature/core/AIShared.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"

#include <string>

using namespace AIShared;
namespace B = BehaviorNames;
namespace P = AnimatorParameters;
using engine::Mathf;
using engine::Quaternion;
using engine::Random;
using engine::Vector3;

namespace {

constexpr std::string_view kSitIdle = "|SitIdle";
// A fight or a hunt goes on within this distance; a flight ends beyond the second.
constexpr float kFightRange = 50.0f;
// Measured from the threat itself, while the run is steered to an escape point.
constexpr float kFleeRange = 100.0f;
// Need rates per step.
constexpr float kSleepGain = 0.01f;
// At this rate a creature with Food 0 needs about 2000 feeding steps to reach 100.
constexpr float kEatGain = 0.05f;
// Eating also gives water, but only while Water is under kEatWaterBelow, so a meal alone lifts it
// no further than just past 25.
constexpr float kEatWaterGain = 0.1f;
constexpr float kEatWaterBelow = 25.0f;
// From 0 to 100 takes about 4000 steps of drinking.
constexpr float kDrinkGain = 0.025f;
// The gains toward this value are clamped with Min, so a need lands on exactly 100 and the ==
// kFull tests in ExecuteBehavior can end the goal.
constexpr float kFull = 100.0f;
// "Pitch" of a flyer walking on the ground, coming down, and taking off.
constexpr float kGroundPitch = 0.25f;
// Negative is upward on the scale of TargetPitch, so a take-off climbs at three quarters of the
// full value.
constexpr float kTakeOffPitch = -0.75f;
// Share of the way a body slides toward its target per step.
constexpr float kSwimmerSlide = 0.01f;
// A share applies to the gap that is left: at 0.1 a gap of 10 shrinks to 9, then to 8.1, closing
// quickly at first and ever more slowly.
constexpr float kFlyerHuntSlide = 0.1f;
constexpr float kFlyerHuntSlideAlone = 0.025f;
constexpr float kFlyerBattleSlide = 0.025f;

// The position of the creature's mouth: the first child of the first child of its head.
Vector3 Mouth(const Creature& c) {
    // Relies on the head having a child that has a child of its own.
    return c.Head->GetChild(0)->GetChild(0)->Position();
}

// The offset that brings the jaw (the first child of the head) onto a point, as a
// fighting or hunting body slides in to bite.
Vector3 JawOffset(const Creature& c) {
    // Added to a target point, this gives the place for the body's origin. With the jaw 3 ahead of
    // the origin and the target at 10, the origin belongs at 7.
    return c.Object().Position() - c.Head->GetChild(0)->Position();
}

// Slides the creature's body `share` of the way toward `point`.
void SlideToward(Creature& c, const Vector3& point, float share) {
    // Sets the position directly, on top of whatever movement the animator parameters cause. Each
    // call starts from the current position, so the body keeps closing in on a moving point.
    c.Object().SetPosition(Vector3::Lerp(c.Object().Position(), point, share));
}

} // namespace

// Refreshes the random variants and the measurements to the goal, then runs the branch for the
// current behaviour string. A branch either drives the animator through one of the routines,
// changes the string to the next stage, or ends the goal. Stage changes leave objTGT and posTGT in
// place, so the next step carries on with the same target; once the goal is cleared, AICore
// chooses a new one.
void Creature::ExecuteBehavior(int idle1, int idle2, int idle3, int idle4, int eat, int drink, int sleep) {
    if (IsNone(posTGT)) return;

    // The movement and idle variants change once every 102 steps.
    if (loop == 0) {
        // Held between draws so that the band tests in the routines, such as rndMove >= 51 in
        // AnmEat, keep one choice for a while instead of flickering from step to step.
        rndMove = Random::Range(0, 100); // 0..99
        // Counts the idles the species has. With two of them the draw is 0, 1 or 2, which AnmIdles
        // reads as standing, idle1 or idle2, so the positive codes must fill the parameters from
        // idle1 on without gaps. With none, rndIdle keeps its value.
        const int n = (idle1 > 0) + (idle2 > 0) + (idle3 > 0) + (idle4 > 0);
        if (n > 0) rndIdle = Random::Range(0, n + 1); // 0..n
    }

    const Vector3 position = Object().Position();
    const float yaw = Object().EulerAngles().y;
    if (objCOL) {
        const float towardContact = Quaternion::LookRotation(posCOL - position).EulerAngles().y;
        const float a = Mathf::DeltaAngle(towardContact, yaw);
        // A contact more than 90 degrees off the heading lies behind the creature and needs no
        // avoiding. With the contact at bearing 30 and the heading at 10, the angle is 20 degrees
        // in size and is kept.
        avoidDelta = Mathf::Abs(a) > 90.0f ? 0.0f : a;
    }

    // A goal on a creature follows it, except the point of a flight.
    Creature* other = CreatureOn(objTGT);
    // Has to come before the measurements, which all start from posTGT. Without the exception a
    // fleeing creature would run at the very creature it is escaping.
    if (other && behavior != B::ToFlee) posTGT = CentreOfMass(*other);

    // These members are the input of the routines: AnmTurn steers by angTGT, the facing tests use
    // delta, and the reach tests compare distTGT with actionDist. A routine called without this
    // refresh would act on the last step's goal.
    distTGT = Vector3::Distance(position, posTGT);
    angTGT = Quaternion::LookRotation(posTGT - position);
    delta = Mathf::DeltaAngle(angTGT.EulerAngles().y, yaw);
    // The distance from the body's origin to the head serves as the unit of reach, so the
    // thresholds grow with the creature. At 2, a meat eater starts to eat at 2.5 and a chase turns
    // into a close hunt at 3.
    actionDist = Vector3::Distance(position, HeadPos);
    const float aD = actionDist;
    const float bz = boxscale.z;

    bool ended = false;
    // Only stops the animation and marks the goal as over. The targets are cleared at the bottom,
    // after the countdown has been handled.
    auto end = [&] {
        anmStop();
        ended = true;
    };
    // A creature that cannot swim must keep out of water; one that swims but cannot
    // walk must keep off dry ground (fights and hunts) or in water (eating).
    const bool fightMedium = !((!CanSwim && IsInWater) || (CanSwim && !CanWalk && IsOnGround && !IsOnWater));
    // Stricter than fightMedium for a swimmer that cannot walk: with IsOnWater set but IsInWater
    // not, it may still fight but not eat.
    const bool foodMedium = !((!CanSwim && IsInWater) || (CanSwim && !CanWalk && !IsInWater));
    // The first test matters: with no contact and no target, both would be empty and would compare
    // equal.
    const bool touching = objCOL && objCOL == objTGT;

    if (behavior == B::Battle) {
        if (!objTGT || distTGT > kFightRange || !fightMedium) {
            end();
        } else if (other && other->behavior == B::ToFlee) {
            // A plant eater is content once its enemy runs; a meat eater keeps the target and goes
            // after it.
            if (Herbivorous) {
                end();
            } else {
                anmStop();
                behavior = B::ToHunt;
            }
        } else if (other && other->Health == 0.0f) {
            // The same split for a dead enemy: the meat eater keeps objTGT, and the body becomes
            // its meal.
            if (Herbivorous) {
                end();
            } else {
                anmStop();
                behavior = B::ToFood;
            }
        } else {
            // `other` can be null here while objTGT is set, so AnmBattle has a fallback for each
            // use of it.
            AnmBattle(rndMove, idle1, idle2, idle3, idle4, other);
        }
    } else if (behavior == B::Contest) {
        // A contest ends by distance, by water or by its countdown; unlike a battle it never turns
        // into a hunt or a meal.
        if (objTGT && distTGT <= kFightRange && !IsInWater)
            AnmBattle(rndMove, idle1, idle2, idle3, idle4, other);
        else
            end();
    } else if (behavior == B::Hunt || behavior == B::ToHunt) {
        // Both stages share the checks below. Hunt is the close stage, driven by AnmHunt, and
        // ToHunt the chase, driven by AnmRun; they hand over to each other at 1.5 times
        // actionDist.
        const bool close = behavior == B::Hunt;
        if (!objTGT) {
            end();
        } else if (other && other->Health == 0.0f) {
            anmStop();
            behavior = B::ToFood;
        } else if (other && distTGT < kFightRange &&
                   (other->behavior == (close ? B::Hunt : B::ToHunt) || other->behavior == B::Battle)) {
            // Prey that fights, or that is itself at the same hunting stage, is met as an
            // opponent, whoever it is after.
            anmStop();
            behavior = B::Battle;
        } else if (!fightMedium) {
            end();
        } else if (close) {
            // The step that changes stage writes no animator parameters, so the last movement
            // carries on until the next step.
            if (distTGT < 1.5f * aD)
                AnmHunt(rndMove, other);
            else
                behavior = B::ToHunt;
        } else {
            if (distTGT <= 1.5f * aD)
                behavior = B::Hunt;
            else
                AnmRun(rndMove);
        }
    } else if (behavior == B::ToFlee) {
        // Distance is taken to the threat and not from distTGT, which here measures the way to the
        // escape point.
        if (objTGT && Vector3::Distance(objTGT->Position(), position) < kFleeRange) {
            AnmRun(rndMove);
            // Picks the next escape point before this one is reached, so the run does not halt
            // there. If none is found, FindPath sets Move to 0, keeps the old point and widens its
            // cone by 5 degrees for the next try, until the cone has grown past its limit and the
            // goal point is dropped.
            if (distTGT < 4.0f * aD) FindPath(true);
        } else {
            end();
        }
    } else if (behavior == B::ToFood || behavior == B::Food) {
        // A plant eater may feed at posTGT with no target object, but a meat eater needs one. A
        // target creature must have Health 0, so a goal on a living one ends here.
        if (Food == kFull || (!Herbivorous && !objTGT) || (other && other->Health != 0.0f) || !foodMedium) {
            end();
        } else if (behavior == B::ToFood) {
            if (CanFly && distTGT > 4.0f * aD) {
                AnmRun(rndMove);
            } else if (distTGT <= (Herbivorous ? aD : 1.25f * aD)) {
                anmStop();
                behavior = B::Food;
                // Gives the meal a countdown of its own in place of what the trip left over.
                // Drinking and resting do the same on arrival.
                behaviorCount = kRestingCount;
            } else {
                anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
            }
        } else if ((!Herbivorous && distTGT < 1.25f * aD) || (objTGT && touching) ||
                   (Herbivorous && distTGT < aD)) {
            AnmEat(rndMove, eat, rndIdle, idle1, idle2, idle3, idle4);
        } else {
            // Out of reach again: walks back to the food, with the countdown running on from where
            // it is.
            behavior = B::ToFood;
        }
    } else if (behavior == B::ToWater) {
        // IsInWater means too deep for drinking; the right place is where IsOnWater and IsOnGround
        // both hold, which is tested below.
        if (Water == kFull || IsInWater) {
            end();
        } else if (CanFly && distTGT > aD) {
            anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
        } else if (IsOnWater && IsOnGround) {
            anmStop();
            if (CanSwim) {
                // A swimmer in shallow water wanders on.
                behavior = B::ToPath;
                // On success the creature goes on under ToPath with the current countdown. On
                // failure posTGT is cleared, and AICore picks another goal on its next step.
                FindPath(false);
            } else {
                behavior = B::Water;
                behaviorCount = kRestingCount;
            }
        } else {
            anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
        }
    } else if (behavior == B::Water) {
        if (Water == kFull || IsInWater)
            end();
        else if (IsOnWater && IsOnGround && !CanSwim)
            AnmDrink(drink);
        else
            behavior = B::ToWater;
    } else if (behavior == B::ToRepose) {
        if (Stamina == kFull) {
            end();
        } else if (CanFly && distTGT > 5.0f * bz) {
            // Resting distances use body length. With a length of 4, a flyer flies in from beyond
            // 20, walks from there down to 4, and then lies down.
            AnmRun(rndMove);
        } else if (distTGT > bz) {
            anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
        } else {
            anmStop();
            behavior = B::Repose;
            behaviorCount = kRestingCount;
        }
    } else if (behavior == B::Repose) {
        if (Stamina != kFull)
            AnmSleep(sleep);
        else
            end();
    } else if (behavior == B::ToHerd) {
        if (!objTGT || (other && (other->Health == 0.0f || (other->IsInWater && !CanSwim && !CanWalk) ||
                                  (!other->IsInWater && CanSwim && !CanWalk)))) {
            end();
        } else if (distTGT > 10.0f * aD && CanFly) {
            AnmRun(rndMove);
        } else if (distTGT > 3.0f * aD) {
            anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
        } else if (other && other->behavior == B::Contest) {
            // The mate is in a contest with another: keep away.
            AnmRun(rndMove);
            behavior = B::ToFlee;
            // objTGT is still the mate, so the flight is measured from it, and FindPath aims the
            // escape around the mate's heading.
            FindPath(true);
        } else if (other && CanWalk && CanAttack && !CanTailAttack && rndMove <= 10 &&
                   other->behavior == B::ToHerd) {
            // Sets up both sides in the same step: the mate must point back at this creature,
            // because its own step fights whatever its objTGT holds. Its posTGT needs no write, as
            // ExecuteBehavior takes the point from objTGT. The test rndMove <= 10 lets 11 draws in
            // 100 through.
            other->objTGT = &Object();
            other->behaviorCount = kContestCount;
            other->behavior = B::Contest;
            behavior = B::Contest;
            behaviorCount = kContestCount;
            anmStop();
        } else {
            end(); // arrived
        }
    } else if (behavior == B::ToFriend || behavior == B::ToTarget) {
        if (!objTGT) {
            end();
        } else {
            // Followers keep to the player's size, others to their own reach.
            float far = 4.0f * aD;
            float near = 2.0f * aD;
            if (IsFollower) {
                // With a player of withers size 2, a follower runs beyond 24, walks beyond 12 and
                // then stops. The factor 6 equals kFollowerLeash, the distance at which AICore and
                // FindPlayer start to regroup, so the two should be changed together.
                const float pw = Player::Instance->PlayerCreature->withersSize;
                far = 12.0f * pw;
                near = 6.0f * pw;
            }
            if (distTGT > far)
                AnmRun(rndMove);
            else if (distTGT > near && CanFly)
                AnmRun(rndMove);
            else if (distTGT > near)
                anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
            else
                end(); // arrived
        }
    } else if (behavior == B::ToPath) {
        if (!CanFly) {
            if (distTGT > 2.0f * aD) {
                if (!CanSwim && !IsOnGround && (IsInWater || IsOnWater))
                    AnmRun(rndMove); // wading out
                else
                    anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
            } else {
                end();
            }
        } else if (distTGT > 4.0f * bz) {
            AnmRun(rndMove);
        } else if (IsOnGround) {
            end();
        } else {
            // Skips anmStop on purpose of the flight: Move and Pitch keep their last values, so
            // the body does not stall in the air while the next goal is chosen.
            ended = true; // the flyer flies on
        }
    } else if (behavior == B::ToWaypoint) {
        if (nextPath < 0 || nextPath >= static_cast<int>(PathEditor.size())) {
            end(); // a waypoint index off the list ends the goal instead of reading past it
        } else {
            // An action at the waypoint repeats step after step until its need is exactly full,
            // and only then does the route move on.
            const _PathEditor& wp = PathEditor[static_cast<std::size_t>(nextPath)];
            if (distTGT > 3.0f * aD) {
                if (wp._PathType == PathType::Run)
                    AnmRun(rndMove);
                else
                    anmWalk(rndMove, rndIdle, idle1, idle2, idle3, idle4);
            } else if (wp._TargetAction == TargetAction::Sleep && Stamina != kFull) {
                AnmSleep(sleep);
            } else if (wp._TargetAction == TargetAction::Eat && Food != kFull) {
                AnmEat(rndMove, eat, rndIdle, idle1, idle2, idle3, idle4);
            } else if (wp._TargetAction == TargetAction::Drink && Water != kFull) {
                AnmDrink(drink);
            } else {
                anmStop();
                // Going past the last entry is fine: with three waypoints the index becomes 3, and
                // AICore sets it back to 0 when it next chooses a goal, so the route loops. If the
                // countdown runs out first, the index stays and the same waypoint comes up again.
                nextPath += 1;
                ended = true;
            }
        }
    } else {
        end(); // "Follower", "Player", "Dead" and any other string hold no goal here
    }

    // The goal countdown; at 0 the goal ends whatever happened.
    if (behaviorCount > 0.0f) {
        // A count of 3 goes to 2, 1 and 0 on three steps that keep the goal, and the fourth step
        // clears it. A goal that ended by itself is cleared at once, whatever is left of the
        // count.
        behaviorCount -= 1.0f;
        if (!ended) return;
    }
    // `behavior` keeps its old string here; the empty goal point, not the string, is what makes
    // AICore choose again.
    objTGT.Reset();
    posTGT = Vector3::Zero();
}

// ---------------------------------------------------------------- the routines

namespace {

// "Pitch" toward the goal: 1 with the goal straight below, 0 level, -1 straight above.
float TargetPitch(const Creature& c) {
    // Angle is in degrees between straight up and the line from the goal to the body. A goal 45
    // degrees below gives (45 - 90) / -90 = 0.5.
    return (Vector3::Angle(Vector3::Up(), CentreOfMass(c) - c.posTGT) - 90.0f) / -90.0f;
}

void AttackOff(Creature& c) {
    if (c.CanAttack) c.anm->SetBool(P::Attack, false);
}

// A walker that has left the ground does not count, so only flyers are made to come down before
// they sleep, eat or drink.
bool InTheAir(const Creature& c) {
    return c.CanFly && !c.IsOnGround;
}

// A flyer in a hunt or a fight faces its goal, takes the air set and pitches toward the goal.
void FlyAtGoal(Creature& c) {
    c.AnmTurn(Creature::Vect::forward);
    c.anm->SetBool(P::OnGround, false);
    // The member is set along with the animator parameter so that both tell the same state for the
    // rest of the step.
    c.IsOnGround = false;
    c.anm->SetFloat(P::Pitch, TargetPitch(c));
}

} // namespace

// Also switches the attack off, so that a bite does not carry over into the next stage. Turn and
// Pitch keep their values.
void Creature::anmStop() {
    AttackOff(*this);
    anm->SetInteger(P::Move, 0);
    anm->SetInteger(P::Idle, 0);
}

void Creature::AnmIdles(int rndIdle, int idle1, int idle2, int idle3, int idle4) {
    AttackOff(*this);
    anm->SetInteger(P::Move, 0);
    // Codes outside 0..4 leave the idle as it is.
    const int idles[] = {0, idle1, idle2, idle3, idle4};
    // The range test also keeps the index inside the five entries. Slot 0 holds 0, so variant 0
    // means standing still.
    if (rndIdle >= 0 && rndIdle <= 4) anm->SetInteger(P::Idle, idles[rndIdle]);
}

// Turn is written as an absolute bearing derived from angTGT, not as a change of heading. The
// obstacle correction avoidAdd goes in only for forward movement.
void Creature::AnmTurn(Vect type) {
    const float targetYaw = angTGT.EulerAngles().y;
    switch (type) {
    case Vect::forward:
        anm->SetFloat(P::Turn, targetYaw + avoidAdd);
        break;
    case Vect::strafe:
        // Keeps the goal at the creature's side. For a goal at bearing 30 this gives 120 or -60,
        // depending on which side of it the heading lies.
        anm->SetFloat(P::Turn, targetYaw + (delta > 0.0f ? 90.0f : -90.0f));
        break;
    case Vect::backward:
        anm->SetFloat(P::Turn, targetYaw + (delta > 0.0f ? 180.0f : -180.0f));
        break;
    // Writes Move only when the goal is well off to the side, behind or too close, so callers set
    // their own Move before the call. The 0 set by AnmEat survives while delta stays within 45
    // degrees. The test for backing up comes first because a delta of 140 would also pass the one
    // for 45.
    case Vect::zero:
        // Turn in place; back up from a goal behind or too close.
        if (Mathf::Abs(delta) > 135.0f || (CanSwim && distTGT < 0.9f * actionDist) ||
            (CanWalk && distTGT < 0.4f * actionDist))
            anm->SetInteger(P::Move, -1);
        else if (delta > 45.0f)
            anm->SetInteger(P::Move, 10);
        else if (delta < -45.0f)
            anm->SetInteger(P::Move, -10);
        anm->SetFloat(P::Turn, targetYaw);
        break;
    }
}

void Creature::AnmRun(int rndMove) {
    AttackOff(*this);
    if (CanSwim) anm->SetFloat(P::Pitch, TargetPitch(*this));
    // For a creature that both swims and flies, this second write is the one that stays.
    if (CanFly) anm->SetFloat(P::Pitch, IsOnGround ? kTakeOffPitch : TargetPitch(*this));
    // One draw in 100 plays an idle on top of the run.
    anm->SetInteger(P::Idle, rndMove == 99 ? 1 : 0);
    anm->SetInteger(P::Move, 2);
    AnmTurn(Vect::forward);
}

void Creature::anmWalk(int rndMove, int rndIdle, int idle1, int idle2, int idle3, int idle4) {
    AttackOff(*this);
    if (CanFly) {
        anm->SetFloat(P::Pitch, IsOnGround ? kGroundPitch : TargetPitch(*this));
        // Draws 96 to 99 turn the walk into a pause, since AnmIdles sets Move to 0; it lasts until
        // the next draw. Creatures that cannot fly pause on 99 alone.
        if (rndMove >= 96) {
            AnmIdles(rndIdle, idle1, idle2, idle3, idle4);
        } else {
            anm->SetInteger(P::Idle, 0);
            anm->SetInteger(P::Move, 1);
        }
    } else {
        if (CanSwim) anm->SetFloat(P::Pitch, TargetPitch(*this));
        if (rndMove >= 99) {
            AnmIdles(rndIdle, idle1, idle2, idle3, idle4);
        } else {
            anm->SetInteger(P::Move, 1);
            anm->SetInteger(P::Idle, rndMove == 97 || rndMove == 98 ? 1 : 0);
        }
    }
    AnmTurn(Vect::forward);
}

void Creature::AnmSleep(int sleep) {
    AttackOff(*this);
    anm->SetInteger(P::Move, 0);
    if (InTheAir(*this)) {
        // Returns before the gain below, so no Stamina is restored in the air.
        anm->SetFloat(P::Pitch, kGroundPitch); // comes down first
        return;
    }
    // Full rest from 0 takes about 10000 steps at this rate.
    Stamina = Mathf::Min(Stamina + kSleepGain, kFull);
    if (anm->GetCurrentAnimatorStateInfo(0).IsName(specie + std::string(kSitIdle))) {
        // Once sitting, a plant eater dozes lightly: draws 0 to 90 give idle 0, 91 to 95 idle 1,
        // and 96 to 99 the sleep code. A meat eater keeps the code it already has.
        if (Herbivorous) anm->SetInteger(P::Idle, rndMove < 91 ? 0 : (rndMove <= 95 ? 1 : sleep));
    } else {
        anm->SetInteger(P::Idle, sleep);
    }
}

void Creature::AnmEat(int rndMove, int eat, int rndIdle, int idle1, int idle2, int idle3, int idle4) {
    AttackOff(*this);
    anm->SetInteger(P::Move, 0);
    if (CanSwim) {
        // Brings the mouth onto the food.
        SlideToward(*this, posTGT + (Object().Position() - Mouth(*this)), kSwimmerSlide);
        // Taken after the slide, so the pitch fits the new position.
        anm->SetFloat(P::Pitch, TargetPitch(*this));
    }
    if (InTheAir(*this)) {
        anm->SetFloat(P::Pitch, kGroundPitch);
        AnmTurn(Vect::zero);
        return;
    }
    // Nothing is gained while the food lies 45 degrees or more off the heading.
    if (Mathf::Abs(delta) >= 45.0f) {
        anm->SetInteger(P::Idle, 0); // turns first
    } else {
        // Reads the idle left by the step before, so the first step of a meal gives nothing. Draws
        // of 51 and above hold the eating idle and feed the creature; 26 to 50 are a rest with the
        // head up or still, without gain.
        if (anm->GetInteger(P::Idle) == eat) {
            Food = Mathf::Min(Food + kEatGain, kFull);
            if (Water < kEatWaterBelow) Water += kEatWaterGain;
        }
        if (rndMove >= 51)
            anm->SetInteger(P::Idle, eat);
        else if (rndMove >= 26)
            anm->SetInteger(P::Idle, 0);
        else
            AnmIdles(rndIdle, idle1, idle2, idle3, idle4);
    }
    // Comes after Move was set to 0, so it can still back the creature off or turn it toward the
    // food.
    AnmTurn(Vect::zero);
}

void Creature::AnmDrink(int drink) {
    AttackOff(*this);
    anm->SetInteger(P::Move, 0);
    if (InTheAir(*this)) {
        anm->SetFloat(P::Pitch, kGroundPitch);
        // A flyer has to land before it drinks, and gains no Water until then.
        return;
    }
    anm->SetInteger(P::Idle, drink);
    Water = Mathf::Min(Water + kDrinkGain, kFull);
}

void Creature::AnmHunt(int rndMove, Creature* other) {
    // The run needs the goal within 25 degrees of the heading and prey, if there is any, that is
    // running too; otherwise the hunter holds its place.
    const int chase = Mathf::Abs(delta) <= 25.0f && (!other || other->anm->GetInteger(P::Move) == 2) ? 2 : 0;
    const bool touching = objCOL && objCOL == objTGT;

    if (CanFly) {
        FlyAtGoal(*this);
        // Aims one unit above the point where the jaw would meet the target, along the body's own
        // up direction.
        const Vector3 offset = JawOffset(*this) + Object().Up();
        if (other) {
            // Matching the prey's speed leaves the slide only the remaining gap to close.
            body->SetVelocity(other->body->Velocity());
            SlideToward(*this, CentreOfMass(*other) + offset, kFlyerHuntSlide);
        } else {
            SlideToward(*this, objTGT->Position() + offset, kFlyerHuntSlideAlone);
        }
        // A quarter of the draws bite with Move 1, half bite with Move -10, and the last quarter
        // pull back without biting.
        if (rndMove <= 24) {
            anm->SetInteger(P::Move, 1);
            anm->SetBool(P::Attack, true);
            anm->SetInteger(P::Idle, 0);
        } else if (rndMove <= 74) {
            anm->SetInteger(P::Move, -10);
            anm->SetBool(P::Attack, true);
            anm->SetInteger(P::Idle, 0);
        } else {
            anm->SetInteger(P::Move, -1);
            anm->SetBool(P::Attack, false);
            anm->SetInteger(P::Idle, 1);
        }
        return;
    }

    const float aD = actionDist;
    if (!CanSwim || (CanWalk && !IsInWater)) {
        // Contact is tested before distance: a large body can be touched while its centre is in
        // any of the ranges below, and the bite must go on. Without contact and with an actionDist
        // of 2, the hunter only turns below 2, bites from 2 to 2.5 and chases from there on.
        if (touching) {
            anm->SetBool(P::Attack, true);
            AnmTurn(Vect::zero);
        } else if (distTGT < aD) {
            anm->SetInteger(P::Move, 0);
            anm->SetBool(P::Attack, false);
            AnmTurn(Vect::zero);
        } else if (distTGT >= 1.25f * aD) {
            anm->SetInteger(P::Move, chase);
            anm->SetBool(P::Attack, false);
            AnmTurn(Vect::forward);
        } else {
            anm->SetInteger(P::Move, rndMove >= 50 ? 2 : 1);
            anm->SetBool(P::Attack, true);
            AnmTurn(Vect::forward);
        }
        return;
    }

    // A swimmer in water.
    SlideToward(*this, (other ? CentreOfMass(*other) : objTGT->Position()) + JawOffset(*this), kSwimmerSlide);
    anm->SetInteger(P::Idle, 0);
    anm->SetFloat(P::Pitch, TargetPitch(*this));
    // In water being too near outranks contact, the reverse of the order on land.
    if (distTGT < aD) {
        anm->SetInteger(P::Move, 0);
        anm->SetBool(P::Attack, false);
        AnmTurn(Vect::zero);
    } else if (distTGT < 1.25f * aD || touching) {
        anm->SetInteger(P::Move, rndMove >= 50 ? 2 : 1);
        anm->SetBool(P::Attack, true);
        AnmTurn(Vect::forward);
    } else {
        anm->SetInteger(P::Move, chase);
        anm->SetBool(P::Attack, false);
        AnmTurn(Vect::forward);
    }
}

void Creature::AnmBattle(int rndMove, int idle1, int idle2, int idle3, int idle4, Creature* other) {
    const float aD = actionDist;
    const bool side = Mathf::Abs(delta) > 25.0f;
    const bool touching = objCOL && objCOL == objTGT;

    if (CanFly) {
        FlyAtGoal(*this);
        // By the variant, from the highest band down: forward, back, turning in place
        // (10, then -10), none of them from the side; below the bands no move.
        auto moveByBand = [&](int forward, int back, int turnPlus, int turnMinus) {
            const int move = rndMove >= forward     ? 1
                             : rndMove >= back      ? -1
                             : rndMove >= turnPlus  ? 10
                             : rndMove >= turnMinus ? -10
                                                    : 0;
            anm->SetInteger(P::Move, side ? 0 : move);
        };
        if (rndMove <= 74) {
            // Dives at the enemy.
            const Vector3 target = other ? CentreOfMass(*other) : objTGT->Position();
            SlideToward(*this, target + JawOffset(*this) + Object().Up(), kFlyerBattleSlide);
            anm->SetBool(P::Attack, touching || distTGT < 1.25f * aD);
            // For this dive the draws 41 to 74 go forward, 31 to 40 back, 21 to 30 and 11 to 20
            // turn, and 0 to 10 hold still.
            moveByBand(41, 31, 21, 11);
        } else {
            anm->SetInteger(P::Idle, Random::Range(0, 100) == 0 ? 1 : 0); // 1 in 100
            if (distTGT >= 5.0f * aD) {
                anm->SetInteger(P::Move, 2);
            } else {
                anm->SetBool(P::Attack, false);
                // Draws here are 75 to 99: 96 and up go forward, 91 to 95 back, 86 to 90 and 81 to
                // 85 turn, and 75 to 80 hold still.
                moveByBand(96, 91, 86, 81);
            }
        }
        return;
    }

    if (CanSwim && (!CanWalk || IsInWater)) {
        anm->SetFloat(P::Pitch, TargetPitch(*this));
        if (Mathf::Abs(delta) >= 25.0f) {
            // With the enemy off to the side, about a third of the draws each go to strafing,
            // swimming round toward it and turning in place.
            if (rndMove <= 32) {
                AnmTurn(Vect::strafe);
                anm->SetInteger(P::Move, 1);
            } else if (rndMove <= 65) {
                AnmTurn(Vect::forward);
                anm->SetInteger(P::Move, 2);
            } else {
                AnmTurn(Vect::zero);
            }
        } else {
            AnmTurn(Vect::forward);
            if (distTGT < 2.0f * aD) {
                anm->SetInteger(P::Move, rndMove > 49 ? 1 : 0);
                anm->SetBool(P::Attack, true);
            } else {
                anm->SetInteger(P::Move, 2);
                // With an actionDist of 2, the swimmer charges from afar, starts to bite below 6,
                // and below 4 eases in or holds still.
                anm->SetBool(P::Attack, distTGT < 3.0f * aD);
            }
        }
        return;
    }

    // A walker: both fighters draw their own variant, so one may close in while
    // the other backs off or circles.
    const bool close =
        distTGT < 2.0f * aD && (other ? (rndMove < 50 || other->rndMove <= 49) : rndMove <= 49);
    // Against a creature, one draw below 50 on either side is enough to close in, so both stay
    // apart only when both draw 50 or more. Alone, the own draw decides.
    if (close) {
        anm->SetInteger(P::Idle, 0);
        if (distTGT < aD) {
            // Too near for a bite: backs away while still facing the enemy.
            anm->SetInteger(P::Move, -1);
            AnmTurn(Vect::forward);
            anm->SetBool(P::Attack, false);
        } else {
            // With an actionDist of 2, the range 2 to 2.5 is fought at Move 1 or standing, and 2.5
            // to 4 at Move 2 or 1; draws below 25 take the slower one.
            if (distTGT >= 1.25f * aD)
                anm->SetInteger(P::Move, rndMove >= 25 ? 2 : 1);
            else
                anm->SetInteger(P::Move, rndMove > 24 ? 1 : 0);
            AnmTurn(Vect::forward);
            anm->SetBool(P::Attack, true);
        }
        return;
    }
    if (distTGT >= 5.0f * aD) {
        anm->SetInteger(P::Move, 2);
        anm->SetBool(P::Attack, false);
        AnmTurn(Vect::forward);
    } else {
        anm->SetBool(P::Attack, false);
        // Inside twice the reach this point is reached only when neither side chose to close in,
        // so the fighter gives ground.
        if (rndMove > 50 && distTGT < 2.0f * aD) {
            anm->SetInteger(P::Move, -1);
            AnmTurn(Vect::forward);
        } else if (rndMove <= 49 && (!other || other->rndMove <= 49)) {
            // Both low draws send the two at each other from beyond twice the reach; one low draw
            // alone ends in standing or circling below.
            anm->SetInteger(P::Move, 2);
            AnmTurn(Vect::forward);
        } else if (rndMove > 74 || CanSwim) {
            anm->SetInteger(P::Move, 0);
            AnmTurn(Vect::forward);
            AnmIdles(rndIdle, idle1, idle2, idle3, idle4);
            // Leaves before the last line, which would overwrite the idle just chosen.
            return;
        } else {
            anm->SetInteger(P::Move, 1);
            AnmTurn(Vect::strafe); // circling
        }
    }
    // Drawn anew on every step, unlike rndMove, so the idle flickers on briefly during the
    // movement.
    anm->SetInteger(P::Idle, Random::Range(0, 10) == 0 ? 1 : 0); // 1 in 10
}

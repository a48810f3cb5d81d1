/*
 * Runs a creature from its species definition, turning the animator state that plays into
 * movement, sound and posture. The physics step alternates the hooks of the behaviour kind with
 * the shared work in a fixed order; Dispatch then picks at most one row for the playing state and
 * sends its actions through Apply to the body, the flags and the cues. After animation, LateUpdate
 * bends the bones over the new pose and passes the leg plan to the ground sensing. The stages
 * communicate through inherited fields such as IsDead, IsOnGround, roll and spineX, so moving a
 * stage changes what the later ones see.
 */
#include "game/creature/wild/WildCreature.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/wild/WildBehavior.h"

ENGINE_REGISTER(WildSpecies)

namespace {

// The lookups return references, so a failed one needs an object that outlives the call; these
// empty handles serve every creature.
const Creature::Bone kNoBone;
const Creature::Clip kNoClip;
const std::string kWaterflush = "Waterflush";

// A draw in the closed range, or its value without a draw when it is one value.
float Draw(float lo, float hi) {
    return lo == hi ? lo : engine::Random::Range(lo, hi);
}

} // namespace

WildSpecies::WildSpecies(const wild::SpeciesDef& def) : def_(&def) {
    // Sized before reflection fills them: element i of each vector belongs to name i of the
    // definition, and the indices stored in rows, bends and legs rely on that match.
    bones.resize(def.bones.size());
    clips.resize(def.clips.size());
}

const Creature::Bone& WildSpecies::BoneNamed(const std::string& name) const {
    return BoneAt(def_->BoneIndex(name));
}

const Creature::Clip& WildSpecies::ClipNamed(const std::string& name) const {
    return ClipAt(def_->ClipIndex(name));
}

const Creature::Bone& WildSpecies::BoneAt(int index) const {
    // The head lives in its own field and not in `bones`, so its special index has to be tested
    // before the range check would turn it into an empty bone.
    if (index == wild::kHeadBone) return Head;
    if (index < 0 || index >= static_cast<int>(bones.size())) return kNoBone;
    return bones[static_cast<std::size_t>(index)];
}

const Creature::Clip& WildSpecies::ClipAt(int index) const {
    if (index < 0 || index >= static_cast<int>(clips.size())) return kNoClip;
    return clips[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- creation

void WildSpecies::Awake() {
    // With WhenEmpty, sources already set on the template win and keep their order. Order matters
    // because cues address a source by its position.
    const bool gather = def_->gather == wild::GatherSources::Always ||
                        (def_->gather == wild::GatherSources::WhenEmpty && source.empty());
    if (gather) {
        // The object's sources with those of the body parts below it, in
        // order: the templates keep the voice and body sources on children.
        source.clear();
        for (engine::AudioSource* s : Object().GetComponentsInChildren<engine::AudioSource>(true)) source.emplace_back(s);
    }
    // A shortage is only reported. The creature still runs, because PlayCue and the OneShot action
    // check the position before they use a source.
    if (static_cast<int>(source.size()) < def_->sourceCount)
        engine::Log::Error(def_->code + " template '" + Object().Name() + "': field source has " +
                           std::to_string(source.size()) + " audio sources, the species uses " +
                           std::to_string(def_->sourceCount) + "; the cues on the missing ones play nothing");
}

// ---------------------------------------------------------------- the physics step

void WildSpecies::FixedUpdate() {
    const wild::WildBehavior& kind = def_->behavior ? *def_->behavior : wild::WildBehavior::Land();
    // When this returns false the step ends with no flag cleared and no hook called, so the
    // creature keeps the state of its last full step.
    if (!BeginPhysicsStep()) return;
    kind.BeforeFlags(*this);
    // Clearing comes before the decision and the dispatch, so a flag set by a row holds until the
    // next active step. A flag left out of the species' mask persists until something else changes
    // it.
    ClearStepFlags(def_->plan.clearFlags);
    kind.AfterFlags(*this);
    Decide(def_->plan.idles, def_->plan.attackOffAtDeath);
    kind.AfterDecision(*this);
    kind.Medium(*this);
    Dispatch();
    kind.AfterDispatch(*this);
    // Copied because the definition is shared by the creatures of the species, while canMoveHead
    // can change with each one's footing.
    PosePlan pose = def_->plan.pose;
    if (def_->headLooksOnGroundOnly) pose.canMoveHead = IsOnGround;
    EndPhysicsStep(pose);
    // Runs after the pose step so that a kind can alter its results, as the tentacled swimmers do
    // when they flip spineY.
    kind.AfterPose(*this);
}

void WildSpecies::Dispatch() {
    moveRead_ = false;
    if (!OnAnm.IsValid()) return;
    const int hash = OnAnm.ShortNameHash();
    const float nt = OnAnm.NormalizedTime();
    for (const wild::Row& row : def_->chain.rows) {
        for (std::size_t i = 0; i < row.states.size(); ++i) {
            const wild::StateCase& s = row.states[i];
            // The hash rejects most states cheaply, and the full name then settles states whose
            // short names or hashes coincide. One state may stand in several rows with different
            // time windows; the first row whose window holds the current time wins.
            if (s.hash != hash || !wild::InWindows(s.windows, nt) || OnAnm.Name() != s.fullName) continue;
            for (const wild::Action& a : row.actions) {
                // Bit i of the mask says whether the action belongs to the row's state i: a mask
                // of 5 (binary 101) acts for states 0 and 2 and skips state 1.
                if (!(a.stateMask >> i & 1u)) continue;
                const wild::When& w = a.when;
                // Conditions are tested just before each action, not once for the row. An action
                // that sets IsDead therefore already blocks the `alive` actions after it in the
                // same row.
                if (w.alive && IsDead) continue;
                if (w.onGround && !IsOnGround) continue;
                if (w.inWater && !IsInWater) continue;
                if (!wild::InWindows(w.windows, nt)) continue;
                if (!w.moves.empty() || w.moveNotZero) {
                    if (!moveRead_) {
                        // Read at most once per dispatch, and only if a condition needs it, so the
                        // conditions of a row all judge the same value.
                        move_ = anm->GetInteger(AnimatorParameters::Move);
                        moveRead_ = true;
                    }
                    if (w.moveNotZero && move_ == 0) continue;
                    if (!w.moves.empty() && std::find(w.moves.begin(), w.moves.end(), move_) == w.moves.end())
                        continue;
                }
                Apply(a);
            }
            // The matching row ends the search even when its conditions held back every action;
            // later rows are not a fallback.
            return;
        }
    }
}

engine::Vector3 WildSpecies::PushDirection(wild::PushDir d) const {
    switch (d) {
    case wild::PushDir::Zero:
        return engine::Vector3::Zero();
    case wild::PushDir::Forward:
        return Object().Forward();
    case wild::PushDir::Backward:
        return -Object().Forward();
    case wild::PushDir::Right:
        return Object().Right();
    case wild::PushDir::Left:
        return -Object().Right();
    case wild::PushDir::WorldUp:
        return engine::Vector3::Up();
    case wild::PushDir::Dir:
        // This is a forward axis with its height removed, so it gets shorter as the body pitches:
        // at 60 degrees its length is 0.5.
        return dir;
    case wild::PushDir::HalfDir:
        return dir * 0.5f;
    case wild::PushDir::Thrust:
        // Only a tentacled swimmer turns its thrust about while inverted; a
        // flyer flies along its body whatever the flag holds.
        return OnInvert && def_->family == wild::Family::TentacledSwimmer ? thrustAxis : -thrustAxis;
    }
    return engine::Vector3::Zero();
}

void WildSpecies::Apply(const wild::Action& a) {
    using K = wild::Action::Kind;
    switch (a.kind) {
    case K::Push: {
        float force = a.force == wild::Force::Literal ? a.value : def_->forces.Of(a.force);
        // These two forces follow the animator's pitch and replace the value looked up above.
        // Hover is signed, so a pitch of -0.5 gives 50 and 0.5 gives -50. Flight uses the
        // magnitude, so climbing and diving add the same thrust to the base.
        if (a.force == wild::Force::Flight || a.force == wild::Force::Hover) {
            const float p = anm->GetFloat(AnimatorParameters::Pitch);
            force = a.force == wild::Force::Hover
                        ? p * -100.0f
                        : engine::Mathf::Abs(p * def_->forces.flightPitch) + def_->forces.flightBase;
        }
        Move(PushDirection(a.dir), force, a.jump);
        break;
    }
    case K::SetFlags:
    case K::ClearFlags: {
        const bool on = a.kind == K::SetFlags;
        // Only the flags named in the mask change; the others keep their values, so one action can
        // set some flags and another clear different ones.
        if (a.flags & wild::kReset) OnReset = on;
        if (a.flags & wild::kAttack) OnAttack = on;
        if (a.flags & wild::kConstrained) IsConstrained = on;
        if (a.flags & wild::kJump) OnJump = on;
        if (a.flags & wild::kTailAttack) OnTailAttack = on;
        if (a.flags & wild::kLevitation) IsOnLevitation = on;
        if (a.flags & wild::kDead) IsDead = on;
        if (a.flags & wild::kInvert) OnInvert = on;
        break;
    }
    case K::Velocity: {
        engine::Vector3 v = body->Velocity();
        if (a.velocity == wild::Velocity::Zero) {
            body->SetVelocity(engine::Vector3::Zero());
            break;
        }
        // Stops a fall without cutting a rise: a vertical speed of -3 becomes 0, while 2 stays.
        // The remaining rule drops the vertical speed whatever its sign. Both keep the horizontal
        // speed.
        if (a.velocity == wild::Velocity::RaiseYToZero) {
            if (v.y >= 0.0f) break;
        }
        v.y = 0.0f;
        body->SetVelocity(v);
        break;
    }
    case K::Lean: {
        const wild::Lean& l = def_->lean;
        const float t = l.tIsAngT ? Ang_T : l.t;
        // The clamp is applied after the easing, so it limits the roll itself and not just its
        // target. With roll 0, spineX 10, k -2, t 0.5 and m 8, easing gives -10 and the roll ends
        // at -8.
        roll = engine::Mathf::Clamp(engine::Mathf::Lerp(roll, spineX * l.k, t), -l.m, l.m);
        break;
    }
    case K::Cue:
        // The current-slot marker passes the present frame as the time, so a whole frame number
        // always matches and only the once-per-frame check limits the cue.
        PlayCue(a.cueIndex, a.slot == wild::kCurrentSlot ? static_cast<int>(currframe) : a.slot);
        break;
    case K::Bank:
        // A nonzero value banks into the turn and pitches with the animator; zero eases both
        // angles back to level. The clamp limits the target pitch to between -67.5 and 90 degrees.
        if (a.value != 0.0f) {
            roll = engine::Mathf::Lerp(roll, spineX * -10.0f, Ang_T);
            const float p = engine::Mathf::Clamp(anm->GetFloat(AnimatorParameters::Pitch), -0.75f, 1.0f);
            pitch = engine::Mathf::Lerp(pitch, p * 90.0f, Ang_T);
        } else {
            roll = engine::Mathf::Lerp(roll, 0.0f, Ang_T);
            pitch = engine::Mathf::Lerp(pitch, 0.0f, Ang_T);
        }
        break;
    case K::OneShot: {
        // Bypasses the frame slot, so it plays on every step in which its conditions pass; the
        // row's windows must keep it brief. A negative source becomes a huge unsigned number and
        // fails the range check.
        const std::size_t at = static_cast<std::size_t>(a.source);
        if (at < source.size() && source[at]) source[at]->PlayOneShot(ClipAt(a.cueIndex), 1.0f);
        break;
    }
    case K::OnGround:
        anm->SetBool(AnimatorParameters::OnGround, a.value != 0.0f);
        break;
    case K::Turn:
        // Straight onto the body: the heading follows through "Turn", so the
        // next Move and the ground alignment keep the new yaw.
        Object().SetRotation(Object().Rotation() * engine::Quaternion::Euler(0.0f, a.value, 0.0f));
        anm->SetFloat(AnimatorParameters::Turn, Object().EulerAngles().y);
        break;
    }
}

// ---------------------------------------------------------------- frame cues

void WildSpecies::PlaySound(const std::string& name, int time) {
    if (name.empty()) return;
    PlayCue(def_->CueIndex(name), time);
}

void WildSpecies::PlayCue(int cueIndex, int time) {
    // Several physics steps can see the same frame number, and lastframe lets only the first one
    // sound. For time 5 with lastframe 4, the cue plays and stores 5; the next step still on frame
    // 5 returns here.
    if (currframe != static_cast<float>(time) || lastframe == currframe) return;
    if (cueIndex < 0) return; // not this species' cue: the slot stays free
    const wild::CueDef& cue = def_->cues[static_cast<std::size_t>(cueIndex)];
    const std::size_t at = static_cast<std::size_t>(cue.source);
    if (at >= source.size() || !source[at]) return; // reported when the creature was made
    engine::AudioSource& channel = *source[at];
    const wild::StepSounds& st = def_->steps;

    using K = wild::CueDef::Kind;
    switch (cue.kind) {
    case K::Step: {
        channel.SetPitch(Draw(st.stepPitchLo, st.stepPitchHi));
        // The order is the priority: being in water beats being on it, and water beats ground,
        // since several of these flags can be true together.
        const std::string* clip = IsInWater    ? &kWaterflush
                                  : IsOnWater  ? &st.splash
                                  : IsOnGround ? &st.step
                                               : nullptr; // airborne: nothing plays, the slot is used
        if (clip) channel.PlayOneShot(ClipNamed(*clip), engine::Random::Range(0.25f, 0.5f));
        break;
    }
    case K::Die:
        channel.SetPitch(Draw(st.diePitchLo, st.diePitchHi));
        channel.PlayOneShot(ClipNamed(IsInWater || IsOnWater ? st.dieSplash : st.fall),
                            Draw(st.dieVolumeLo, st.dieVolumeHi));
        // The death cue also marks the creature dead, so IsDead turns true on the cue's frame of
        // the animation and not when Health runs out.
        IsDead = true;
        break;
    case K::ByPlace:
        // Place i pairs with clip i, and the first place that holds wins. A narrow place such as
        // OnWaterAndGround must come before OnWater, or it is never reached. If none holds, the
        // cue stays silent but still uses the slot.
        for (std::size_t i = 0; i < cue.places.size(); ++i) {
            if (!At(cue.places[i])) continue;
            const wild::ClipChoice& choice = cue.clips[i];
            channel.SetPitch(Draw(cue.pitchLo, cue.pitchHi));
            channel.PlayOneShot(ClipAt(choice.clipIndex), Draw(choice.volumeLo, choice.volumeHi));
            break;
        }
        break;
    case K::Plain: {
        channel.SetPitch(Draw(cue.pitchLo, cue.pitchHi));
        if (cue.clips.empty()) break;
        const std::size_t n = cue.clips.size();
        const wild::ClipChoice& choice =
            cue.clips[n == 1 ? 0 : static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(n)))];
        if (choice.clipIndex >= 0) // a silent choice: the slot still sounded
            channel.PlayOneShot(ClipAt(choice.clipIndex), Draw(choice.volumeLo, choice.volumeHi));
        if (cue.marksDead) IsDead = true;
        break;
    }
    }
    // Reached by silent outcomes too, so a second cue on the same frame stays quiet. The early
    // returns above skip it and leave the frame free for another cue.
    lastframe = currframe;
}

bool WildSpecies::At(wild::Place place) const {
    using P = wild::Place;
    switch (place) {
    case P::Anywhere:
        return true;
    case P::InWater:
        return IsInWater;
    case P::InOrOnWater:
        return IsInWater || IsOnWater;
    case P::OnWater:
        return IsOnWater;
    case P::OnWaterAndGround:
        return IsOnWater && IsOnGround;
    case P::Stranded:
        return IsOnGround && !IsInWater;
    }
    return false;
}

// ---------------------------------------------------------------- contacts

const Creature::Clip& WildSpecies::Pain() const {
    const std::vector<int>& pain = def_->painIndex;
    if (pain.empty()) return kNoClip;
    if (pain.size() == 1) return ClipAt(pain[0]);
    return ClipAt(pain[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pain.size())))]);
}

void WildSpecies::OnCollisionStay(const engine::Collision& col) {
    // Species without contact maxima pass zero limits to the shared collision code.
    const float pitchMax = def_->contactMaxima ? Pitch_Max : 0.0f;
    const float crouchMax = def_->contactMaxima ? Crouch_Max : 0.0f;
    // Pain() is evaluated for every contact, so with several pain clips each call takes a random
    // draw, whatever the contact then plays.
    ManageCollision(col, pitchMax, crouchMax, source, Pain(), ClipAt(def_->hitJawIndex),
                    ClipAt(def_->hitHeadIndex), ClipAt(def_->hitTailIndex));
}

void WildSpecies::OnTriggerEnter(engine::Collider& col) {
    // The tag is checked on the root because the collider may sit on a body part below the
    // creature's own object.
    if (!def_->hasTrigger || !col.Object().Root()->CompareTag(Creature::kTag)) return;
    const float pitchMax = def_->contactMaxima ? Pitch_Max : 0.0f;
    const float crouchMax = def_->contactMaxima ? Crouch_Max : 0.0f;
    ManageCollision(col, pitchMax, crouchMax, source, Pain(), ClipAt(def_->hitJawIndex),
                    ClipAt(def_->hitHeadIndex), ClipAt(def_->hitTailIndex));
}

// ---------------------------------------------------------------- after animation

void WildSpecies::LateUpdate() {
    const wild::WildBehavior& kind = def_->behavior ? *def_->behavior : wild::WildBehavior::Land();
    if (!IsActive) return;
    if (def_->headPosUnderHead) {
        // Taken before the bends, so HeadPos holds the head as animated, without this frame's
        // turns. The marker must be the second child, as the first one is the jaw.
        HeadPos = engine::Require(Head->GetChild(1), "the head-position marker (second child of Head)").Position();
        kind.BeforeBends(*this);
        Bends();
        EndLateStep(Legs());
    } else {
        // The bends are passed as a callback so that the core can run them between its own
        // head-position work and the ground sensing.
        RunAfterAnimation(Legs(), [this, &kind] {
            kind.BeforeBends(*this);
            Bends();
        });
    }
    kind.AfterLate(*this);
}

void WildSpecies::Bends() {
    // The bones were last touched before the physics step, so each would wait on its handle,
    // its slot and its transform in turn; starting every load first lets them overlap.
    for (const wild::Bend& b : def_->bends)
        for (int index : b.boneIndex)
            if (index >= 0 || index == wild::kHeadBone)
                if (const engine::SceneObject* o = BoneAt(index).Get()) o->PrefetchTransform();
    for (const wild::Bend& b : def_->bends) {
        if (b.unlessDead && IsDead) continue;
        // A prepare entry turns no bone; it runs at its place in the list so that the entries
        // after it can use what it worked out.
        if (b.prepare) {
            b.prepare(*this);
            continue;
        }
        // Worked out once per entry, so the bones of one bend share the same turn.
        const engine::Quaternion turn = b.turn(*this);
        for (int index : b.boneIndex) {
            engine::SceneObject* bone = nullptr;
            if (index == wild::kJawBone)
                bone = &engine::Require(Head->GetChild(0), "the jaw (first child of Head)");
            else if (index <= wild::kFirstChildOf) {
                // The index encodes a parent: kFirstChildOf - 3 means the first child of bone 3,
                // since subtracting it from kFirstChildOf gives 3 back.
                const Bone& parent = BoneAt(wild::kFirstChildOf - index);
                if (parent->ChildCount() > 0) bone = parent->GetChild(0); // without children it bends nothing
            }
            else
                bone = &*BoneAt(index);
            // Multiplying on the right turns the bone about its own axes on top of its current
            // pose, so several bends on one bone add up in list order.
            if (bone) bone->SetLocalRotation(bone->LocalRotation() * turn);
        }
    }
}

Creature::LegPlan WildSpecies::Legs() const {
    const wild::LegDef& l = def_->legs;
    LegPlan p;
    p.ikType = l.ikType;
    // The slot order must match LegDef::index: right leg, left leg, right arm, left arm, three
    // bones each. Entry 7, for example, fills RArm2.
    Bone* slots[12] = {&p.RLeg1, &p.RLeg2, &p.RLeg3, &p.LLeg1, &p.LLeg2, &p.LLeg3,
                       &p.RArm1, &p.RArm2, &p.RArm3, &p.LArm1, &p.LArm2, &p.LArm3};
    // A negative index leaves its slot empty, as for a biped without arm bones in the plan. Other
    // indices go straight into `bones` and must be in range.
    for (int i = 0; i < 12; ++i)
        if (l.index[i] >= 0) *slots[i] = bones[static_cast<std::size_t>(l.index[i])];
    p.feetOffset = l.feetOffset;
    return p;
}

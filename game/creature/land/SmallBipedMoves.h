#pragma once

#include "engine/render/ParticleSystem.h"
#include "game/creature/land/PlayerFrame.h"

// The player-driven small jumping bipeds: TrooMove ("Troo"), CompMove ("Comp",
// a weaker jump under half gravity) and GalliMove ("Galli", sit states and no
// attacks). Each runs the controller frame with its definition
// (SmallBipedMoves.cpp): the three-phase jump along dir, its state dispatch,
// cues and bone writes.

#define TROO_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Spine5) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0)   \
        X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Tail9) X(Tail10) X(Tail11)   \
            X(Arm1) X(Arm2) X(Left_Hips) X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot0) X(Right_Foot0)
#define TROO_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Idlecarn) X(Swallow) X(Bite) \
        X(Troo1) X(Troo2) X(Troo3) X(Troo4) X(Troo5) X(Troo6)

#define COMP_MOVE_BONES(X)                                                                                     \
    X(Spine0) X(Spine1) X(Spine2) X(Spine3) X(Spine4) X(Spine5) X(Neck0) X(Neck1) X(Neck2) X(Neck3) X(Tail0)   \
        X(Tail1) X(Tail2) X(Tail3) X(Tail4) X(Tail5) X(Tail6) X(Tail7) X(Tail8) X(Arm1) X(Arm2) X(Left_Hips)   \
            X(Right_Hips) X(Left_Leg) X(Right_Leg) X(Left_Foot0) X(Right_Foot0)
#define COMP_MOVE_CLIPS(X)                                                                                     \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Bite) X(Comp1) X(Comp2)      \
        X(Comp3) X(Comp4) X(Comp5)

#define GALLI_MOVE_BONES(X) TROO_MOVE_BONES(X)
#define GALLI_MOVE_CLIPS(X)                                                                                    \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Chew) X(Bite) X(Idlecarn)    \
        X(Galli1) X(Galli2) X(Galli3) X(Galli4)

#define JUMPER_BIPED_CLIPS(X, Voice)                                                                           \
    X(Waterflush) X(Hit_jaw) X(Hit_head) X(Hit_tail) X(Smallstep) X(Smallsplash) X(Idlecarn) X(Swallow) X(Bite) \
        X(Voice##1) X(Voice##2) X(Voice##3) X(Voice##4) X(Voice##5) X(Voice##6)
#define RAP_MOVE_CLIPS(X) JUMPER_BIPED_CLIPS(X, Rap)
#define OVI_MOVE_CLIPS(X) JUMPER_BIPED_CLIPS(X, Ovi)
#define DILO_MOVE_CLIPS(X) JUMPER_BIPED_CLIPS(X, Dilo) X(Spit)

PLAYER_FRAME_CLASS(TrooMove, TROO_MOVE_BONES, TROO_MOVE_CLIPS)
// RapMove, OviMove and DiloMove: the Troo jump and dispatch with their own cue
// clips and a few rows of their own; DiloMove spits from its attack states.
PLAYER_FRAME_CLASS(RapMove, TROO_MOVE_BONES, RAP_MOVE_CLIPS)
PLAYER_FRAME_CLASS(OviMove, TROO_MOVE_BONES, OVI_MOVE_CLIPS)
// DryoMove plays the "Galli" states as GalliMove does, slowed by a sideways
// stick and always taking its object's audio sources.
PLAYER_FRAME_CLASS(DryoMove, GALLI_MOVE_BONES, GALLI_MOVE_CLIPS)

class DiloMove : public PlayerFrame {
    ENGINE_TYPE(DiloMove, PlayerFrame)
public:
    PLAYER_FRAME_MEMBERS(DiloMove, TROO_MOVE_BONES, DILO_MOVE_CLIPS)
    // The spit effect on the creature (set on the template).
    engine::Ref<engine::ParticleSystem> AttackParticle;

protected:
    // A pending spit request ("Spit") starts the effect and the spit sound
    // inside (0.4, 0.6) of an attack state, unless the last spit still plays.
    bool SpitCheck(float nt) override;
};
PLAYER_FRAME_CLASS(CompMove, COMP_MOVE_BONES, COMP_MOVE_CLIPS)
PLAYER_FRAME_CLASS(GalliMove, GALLI_MOVE_BONES, GALLI_MOVE_CLIPS)

#pragma once

#include "engine/core/math/Vector3.h"
#include "game/creature/core/Creature.h"
#include "game/creature/wild/WildDefinition.h"

#include <string>
#include <vector>

// The shared step of every wild species: a Creature run by its species'
// definition (wild::SpeciesDef). Each physics step it runs the fixed order of
// work with the species' plan, then turns the animator state that plays into
// pushes, flags, velocity rules, the body lean and frame cues by the species'
// rows; after animation it bends the bones and senses the ground with the
// species' leg plan. What a family does differently (a jumper's heading, a
// swimmer's medium step) comes from its behaviour kind (wild::WildBehavior).
//
// The species' rig bones and clips are kept in `bones` and `clips` in the
// order of the definition and reflected each under its own field name, so a
// template sets "Spine0" or "Troo1" as on any component.
class WildSpecies : public Creature {
    ENGINE_TYPE(WildSpecies, Creature)
public:
    const wild::SpeciesDef& Def() const { return *def_; }

    // Rig bones and clips, by the definition's field order.
    std::vector<Bone> bones;
    std::vector<Clip> clips;
    // Small bipeds: the level heading captured on ground or water, pushed
    // along in the air. Zero at construction; not normalised.
    engine::Vector3 dir;
    // The thrust axis of a species that swims or flies, read at the start of each
    // active step.
    engine::Vector3 thrustAxis;

    const Bone& BoneNamed(const std::string& name) const;
    const Clip& ClipNamed(const std::string& name) const;

    // Gathers the audio sources where the species does (those of its object
    // and the objects below it, in order), and reports a
    // template with fewer sources than the species' cues use.
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionStay(const engine::Collision& col) override;
    void OnTriggerEnter(engine::Collider& col) override;

    // The frame cue: acts only when the frame clock is on `time`, `name` is
    // not empty and the slot has not sounded yet; a name the species does not
    // handle does nothing and leaves the slot free.
    void PlaySound(const std::string& name, int time);

    // The pain clip of one contact, drawn anew on every call.
    const Clip& Pain() const;

    // The state dispatch alone (the physics step runs it after the medium
    // step): the first row that matches OnAnm applies.
    void Dispatch();

    static void Reflect(engine::TypeBuilder<WildSpecies>&) {}

protected:
    explicit WildSpecies(const wild::SpeciesDef& def);

    // The fields of a species class: its bones, its clips and, on the small
    // bipeds, `dir`, each under its name in the definition's order.
    template <class T>
    static void ReflectSpecies(engine::TypeBuilder<T>& t, const wild::SpeciesDef& def) {
        for (std::size_t i = 0; i < def.bones.size(); ++i) t.Element(def.bones[i], &WildSpecies::bones, i);
        for (std::size_t i = 0; i < def.clips.size(); ++i) t.Element(def.clips[i], &WildSpecies::clips, i);
        if (def.keepsDir) t.Field("dir", &WildSpecies::dir);
    }

private:
    friend class wild::WildBehavior;

    void Apply(const wild::Action& a);
    void PlayCue(int cueIndex, int time);
    bool At(wild::Place place) const;
    void Bends();
    LegPlan Legs() const;
    engine::Vector3 PushDirection(wild::PushDir d) const;
    const Bone& BoneAt(int index) const;
    const Clip& ClipAt(int index) const;

    const wild::SpeciesDef* def_;
    // The animator's "Move" of this step, read on first use by a row.
    int move_ = 0;
    bool moveRead_ = false;
};

// Declares a wild species class: a WildSpecies run by the definition its
// family's file gives in Definition(), with that definition's fields.
#define WILD_SPECIES_CLASS(Name)                                                                             \
    class Name : public WildSpecies {                                                                        \
        ENGINE_TYPE(Name, WildSpecies)                                                                       \
    public:                                                                                                  \
        Name() : WildSpecies(Definition()) {}                                                                \
        static const wild::SpeciesDef& Definition();                                                         \
        static void Reflect(engine::TypeBuilder<Name>& t) { ReflectSpecies(t, Definition()); }               \
    };

// Defines Name::Definition() as the finished definition `make` builds, made
// once on first use (the reflection of the class is its first user).
#define WILD_DEFINITION(Name, make)                                                                          \
    const wild::SpeciesDef& Name::Definition() {                                                             \
        static const wild::SpeciesDef def = make.Finish();                                                   \
        return def;                                                                                          \
    }

/*
 * Builds the tables that describe one wild species and resolves the names in them to numbers.
 * Chained builder calls append filtered actions to rows, rows to a chain and clips to cues, all by
 * text name, and the patch calls edit those same tables in a copied species. Finish comes last: it
 * stores masks, hashes and indices beside the names, so a name changed afterwards keeps its old
 * number until Finish runs again. It throws on a name it can't resolve, except a cue named by a
 * row, which becomes -1.
 */
#include "game/creature/wild/WildDefinition.h"

#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace wild {

bool InWindows(const Windows& windows, float nt) {
    if (windows.empty()) return true;
    for (const Window& w : windows)
        if (w.Holds(nt)) return true;
    return false;
}

float Forces::Of(Force f) const {
    switch (f) {
    case Force::Walk:
        return walk;
    case Force::Run:
        return run;
    case Force::Back:
        return back;
    case Force::Side:
        return side;
    case Force::Lift:
        return lift;
    case Force::AirRun:
        return airRun;
    case Force::AirWalk:
        return airWalk;
    // These three have no field in Forces: Flight and Hover depend on the animator's "Pitch", and
    // the number of a Literal sits in Action::value. They give 0 here.
    case Force::Flight:
    case Force::Hover:
    case Force::Literal:
        break;
    }
    return 0.0f;
}

// ---------------------------------------------------------------- filters

When& When::In(std::initializer_list<const char*> names) {
    // Appends, so a second call widens the list instead of replacing it. The names are checked
    // against the row only in Finish.
    for (const char* n : names) states.emplace_back(n);
    return *this;
}
When& When::Nt(Window w) {
    windows.push_back(w);
    return *this;
}
When& When::Move(std::initializer_list<int> values) {
    moves.insert(moves.end(), values);
    return *this;
}
When& When::MoveNot0() {
    moveNotZero = true;
    return *this;
}
When& When::Alive() {
    alive = true;
    return *this;
}
When& When::OnGround() {
    onGround = true;
    return *this;
}
When& When::InWater() {
    inWater = true;
    return *this;
}
// The member call returns a reference into a temporary; returning When by value copies the filter
// out before that temporary dies, and more calls can be chained onto the copy.
When In(std::initializer_list<const char*> names) {
    return When().In(names);
}
When Nt(Window w) {
    return When().Nt(w);
}
When MoveIs(std::initializer_list<int> values) {
    return When().Move(values);
}
When MoveNot0() {
    return When().MoveNot0();
}
When Alive() {
    return When().Alive();
}

// ---------------------------------------------------------------- rows

Row& Row::Add(Action a, When w) {
    // The filter is kept by name here. stateMask stays all ones until Finish can compare the names
    // with the row's states. Appending makes the order of the builder calls the order of the
    // actions.
    a.when = std::move(w);
    actions.push_back(std::move(a));
    return *this;
}

Row& Row::Stop(When w) {
    return PushValue(PushDir::Zero, 0.0f, std::move(w));
}

Row& Row::Push(PushDir dir, Force force, When w) {
    Action a;
    a.kind = Action::Kind::Push;
    a.dir = dir;
    a.force = force;
    return Add(std::move(a), std::move(w));
}

// Leaves force at its default, Literal, which marks `value` as the number to use. Push does the
// reverse: it names a force and leaves `value` at 0.
Row& Row::PushValue(PushDir dir, float value, When w) {
    Action a;
    a.kind = Action::Kind::Push;
    a.dir = dir;
    a.value = value;
    return Add(std::move(a), std::move(w));
}

Row& Row::Lift(When w) {
    Action a;
    a.kind = Action::Kind::Push;
    a.dir = PushDir::WorldUp;
    a.force = Force::Lift;
    a.jump = true;
    return Add(std::move(a), std::move(w));
}

Row& Row::Set(unsigned flags, When w) {
    Action a;
    a.kind = Action::Kind::SetFlags;
    a.flags = flags;
    return Add(std::move(a), std::move(w));
}

Row& Row::Clear(unsigned flags, When w) {
    Action a;
    a.kind = Action::Kind::ClearFlags;
    a.flags = flags;
    return Add(std::move(a), std::move(w));
}

Row& Row::Vel(Velocity v, When w) {
    Action a;
    a.kind = Action::Kind::Velocity;
    a.velocity = v;
    return Add(std::move(a), std::move(w));
}

Row& Row::Lean(When w) {
    Action a;
    a.kind = Action::Kind::Lean;
    return Add(std::move(a), std::move(w));
}

Row& Row::Turn(float degrees, When w) {
    Action a;
    a.kind = Action::Kind::Turn;
    a.value = degrees;
    return Add(std::move(a), std::move(w));
}

Row& Row::Bank(bool flight, When w) {
    Action a;
    a.kind = Action::Kind::Bank;
    a.value = flight ? 1.0f : 0.0f;
    return Add(std::move(a), std::move(w));
}

// The clip name travels in the `cue` field, but Finish looks it up among the clip fields, not in
// the cue table.
Row& Row::OneShot(const char* clip, int source, When w) {
    Action a;
    a.kind = Action::Kind::OneShot;
    a.cue = clip;
    a.source = source;
    return Add(std::move(a), std::move(w));
}

Row& Row::OnGround(bool value, When w) {
    Action a;
    a.kind = Action::Kind::OnGround;
    a.value = value ? 1.0f : 0.0f;
    return Add(std::move(a), std::move(w));
}

Row& Row::Cue(const char* name, int slot, When w) {
    Action a;
    a.kind = Action::Kind::Cue;
    a.cue = name;
    a.slot = slot;
    return Add(std::move(a), std::move(w));
}

// Each cue becomes an action of its own with its own copy of the filter, so `w` must not be moved
// from inside the loop.
Row& Row::Cues(std::initializer_list<std::pair<const char*, int>> cues, When w) {
    for (const auto& [name, slot] : cues) Cue(name, slot, w);
    return *this;
}

// Name and slot must both match, and every match is changed; the filter and the place in the row
// stay. Finding none throws, so a patch can't silently miss when the reference row changes.
Row& Row::ReplaceCue(const std::string& name, int slot, const char* newName, int newSlot) {
    bool found = false;
    for (Action& a : actions) {
        if (a.kind != Action::Kind::Cue || a.cue != name || a.slot != slot) continue;
        a.cue = newName;
        a.slot = newSlot;
        found = true;
    }
    if (!found)
        throw std::logic_error("row " + std::to_string(no) + " has no cue \"" + name + "\" at " +
                               std::to_string(slot));
    return *this;
}

Row& Row::DropCues() {
    // One-shots survive this although they use the `cue` field too, because only the kind is
    // tested.
    std::erase_if(actions, [](const Action& a) { return a.kind == Action::Kind::Cue; });
    return *this;
}

// A default Action is already an unfiltered push along Zero with the literal value 0, the same as
// Stop() builds. It goes to the front because actions apply in order.
Row& Row::PrependStop() {
    Action a;
    a.kind = Action::Kind::Push;
    actions.insert(actions.begin(), std::move(a));
    return *this;
}

// The reference points into a vector: finish the chained calls on it before adding or inserting
// another row, which may move the rows. Numbers aren't checked for duplicates, and lookups find
// the first.
Row& Chain::Add(int no, std::vector<StateCase> states) {
    Row& r = rows.emplace_back();
    r.no = no;
    r.states = std::move(states);
    return r;
}

Row& Chain::No(int no) {
    for (Row& r : rows)
        if (r.no == no) return r;
    throw std::logic_error("the chain has no row " + std::to_string(no));
}

Row& Chain::InsertAfter(int no, int newNo, std::vector<StateCase> states) {
    auto at = std::find_if(rows.begin(), rows.end(), [no](const Row& r) { return r.no == no; });
    if (at == rows.end()) throw std::logic_error("the chain has no row " + std::to_string(no));
    Row r;
    r.no = newNo;
    r.states = std::move(states);
    // Position decides priority, as the first matching row applies: the new row gets only the
    // states that the rows up to `no` let through. References to rows taken earlier are no longer
    // valid after the insert.
    return *rows.insert(at + 1, std::move(r));
}

// ---------------------------------------------------------------- cues

CueDef Voice(const char* name, float pitchLo, float pitchHi, std::vector<ClipChoice> clips) {
    CueDef c;
    c.name = name;
    c.source = 0;
    c.pitchLo = pitchLo;
    c.pitchHi = pitchHi;
    c.clips = std::move(clips);
    return c;
}

// Places pair with clips by position, and Finish throws when the counts differ. With {InWater,
// OnWater}, clip 1 is reached only when the creature is not in the water but at its surface.
CueDef& CueDef::At(std::vector<Place> where) {
    kind = Kind::ByPlace;
    places = std::move(where);
    return *this;
}

CueDef Body(const char* name, float pitchLo, float pitchHi, std::vector<ClipChoice> clips) {
    CueDef c = Voice(name, pitchLo, pitchHi, std::move(clips));
    c.source = 1;
    return c;
}

// Neither cue lists clips of its own; their sounds are named in SpeciesDef::steps, which Finish
// checks while hasStepCues is set.
std::vector<CueDef> FootfallCues() {
    CueDef step;
    step.name = "Step";
    step.kind = CueDef::Kind::Step;
    step.source = 1;
    CueDef die;
    die.name = "Die";
    die.kind = CueDef::Kind::Die;
    die.source = 1;
    return {step, die};
}

// ---------------------------------------------------------------- the definition

CueDef* SpeciesDef::FindCue(const std::string& name) {
    // The pointer is into `cues` and is lost when that vector grows. Of two cues with one name,
    // the first is found.
    for (CueDef& c : cues)
        if (c.name == name) return &c;
    return nullptr;
}

const CueDef* SpeciesDef::FindCue(const std::string& name) const {
    // Casting const away is sound because the other overload only reads, and the result is handed
    // back as const.
    return const_cast<SpeciesDef*>(this)->FindCue(name);
}

int SpeciesDef::CueIndex(const std::string& name) const {
    for (std::size_t i = 0; i < cues.size(); ++i)
        if (cues[i].name == name) return static_cast<int>(i);
    return -1;
}

int SpeciesDef::BoneIndex(const std::string& name) const {
    auto it = std::find(bones.begin(), bones.end(), name);
    return it == bones.end() ? -1 : static_cast<int>(it - bones.begin());
}

int SpeciesDef::ClipIndex(const std::string& name) const {
    auto it = std::find(clips.begin(), clips.end(), name);
    return it == clips.end() ? -1 : static_cast<int>(it - clips.begin());
}

void SpeciesDef::RenameVoice(const std::string& from, const std::string& to) {
    auto rename = [&](std::string& clip) {
        // Only digits may follow the stem. From "Rex" to "Carn", "Rex12" becomes "Carn12", while
        // "Rex" alone and "Rex_bite" stay as they are.
        if (clip.size() > from.size() && clip.compare(0, from.size(), from) == 0 &&
            std::all_of(clip.begin() + static_cast<std::ptrdiff_t>(from.size()), clip.end(),
                        [](char c) { return c >= '0' && c <= '9'; }))
            clip = to + clip.substr(from.size());
    };
    // The clip fields and the lists that refer to them must change together, or Finish would not
    // find the clips. Renaming in place keeps each clip's position, and so its index.
    for (std::string& c : clips) rename(c);
    for (std::string& c : pain) rename(c);
    for (CueDef& cue : cues)
        for (ClipChoice& choice : cue.clips) rename(choice.clip);
}

std::vector<std::string> SpeciesDef::StateNames() const {
    std::vector<std::string> names;
    for (const Row& r : chain.rows)
        for (const StateCase& s : r.states) {
            // Joined afresh instead of read from fullName, so this also works before Finish.
            std::string full = prefix + "|" + s.state;
            // The linear search keeps chain order, which a sorted set would lose.
            if (std::find(names.begin(), names.end(), full) == names.end()) names.push_back(std::move(full));
        }
    return names;
}

// Can be run again after a patch, since it overwrites or clears what it resolved before. A throw
// partway leaves the later tables unresolved.
SpeciesDef& SpeciesDef::Finish() {
    auto fail = [this](const std::string& what) { throw std::logic_error(code + ": " + what); };
    auto clip = [&](const std::string& name, const std::string& where) {
        // An empty name is a deliberate "no clip" and gives -1; only a non-empty name that is
        // missing is an error.
        if (name.empty()) return -1;
        const int i = ClipIndex(name);
        if (i < 0) fail(where + " names the clip " + name + ", which is not a clip field");
        return i;
    };
    auto bone = [&](const std::string& name, const std::string& where) {
        if (name.empty()) return -1;
        if (name == "@Head") return kHeadBone;
        if (name == "@Jaw") return kJawBone;
        const std::string child = "@Child:";
        if (name.compare(0, child.size(), child) == 0) {
            const int i = BoneIndex(name.substr(child.size()));
            if (i < 0) fail(where + " names the bone " + name + ", whose parent is not a bone field");
            // Bone field 3 gives -100 - 3 = -103, and -100 minus that gives 3 back. As i is at
            // least 0, the result is never above -100 and can't collide with kHeadBone or
            // kJawBone.
            return kFirstChildOf - i;
        }
        const int i = BoneIndex(name);
        if (i < 0) fail(where + " names the bone " + name + ", which is not a bone field");
        return i;
    };

    for (Row& r : chain.rows) {
        // stateMask has one bit for each state of the row, and shifting a 32-bit value by 32 or
        // more is undefined.
        if (r.states.size() > 32) fail("row " + std::to_string(r.no) + " has more than 32 states");
        for (StateCase& s : r.states) {
            s.fullName = prefix + "|" + s.state;
            s.hash = engine::AnimatorController::StringToHash(s.fullName);
        }
        for (Action& a : r.actions) {
            if (!a.when.states.empty()) {
                // The default mask is all ones, so it must be emptied before bits are added. An
                // action without state names skips this and keeps applying to the whole row.
                a.stateMask = 0;
                for (const std::string& name : a.when.states) {
                    auto it = std::find_if(r.states.begin(), r.states.end(),
                                           [&](const StateCase& s) { return s.state == name; });
                    if (it == r.states.end())
                        fail("row " + std::to_string(r.no) + " filters on " + name + ", which it does not match");
                    // In a row of IdleA, Walk and Run, a filter on Walk and Run gives 1 << 1 | 1
                    // << 2 = 6.
                    a.stateMask |= 1u << (it - r.states.begin());
                }
            }
            // A cue the species lacks is allowed and becomes -1, so a row may name cues that only
            // some species have. A one-shot is stricter: its index is into `clips`, and a missing
            // clip throws.
            if (a.kind == Action::Kind::Cue) a.cueIndex = CueIndex(a.cue);
            if (a.kind == Action::Kind::OneShot) a.cueIndex = clip(a.cue, "row " + std::to_string(r.no));
        }
    }
    for (CueDef& c : cues) {
        if (c.kind == CueDef::Kind::ByPlace && c.places.size() != c.clips.size())
            fail("cue \"" + c.name + "\" plays by place and needs one place for each of its clips");
        for (ClipChoice& choice : c.clips) choice.clipIndex = clip(choice.clip, "cue \"" + c.name + "\"");
    }
    if (hasStepCues) {
        // Called only for the check: the indices are dropped, and a misspelt name still throws
        // here.
        clip(steps.step, "the step cue");
        clip(steps.splash, "the step cue");
        clip(steps.fall, "the die cue");
        clip(steps.dieSplash, "the die cue");
    }
    // Cleared first, as the loop appends and a second Finish would double the list.
    painIndex.clear();
    for (const std::string& p : pain) painIndex.push_back(clip(p, "the pain clips"));
    hitJawIndex = clip(hitJaw, "the contact clips");
    hitHeadIndex = clip(hitHead, "the contact clips");
    hitTailIndex = clip(hitTail, "the contact clips");
    for (Bend& b : bends) {
        b.boneIndex.clear();
        for (const std::string& name : b.bones) b.boneIndex.push_back(bone(name, "a bend"));
    }
    // This order fixes the layout of legs.index: right leg, left leg, right arm, left arm, three
    // bones each. lLeg2, for example, lands in index[4].
    const std::string* legBones[12] = {&legs.rLeg1, &legs.rLeg2, &legs.rLeg3, &legs.lLeg1,
                                       &legs.lLeg2, &legs.lLeg3, &legs.rArm1, &legs.rArm2,
                                       &legs.rArm3, &legs.lArm1, &legs.lArm2, &legs.lArm3};
    for (int i = 0; i < 12; ++i) legs.index[i] = bone(*legBones[i], "the leg plan");
    thrustIndex = bone(thrust.bone, "the thrust axis");
    windClipIndex = windLoop ? clip("Wind", "the wind loop") : -1;
    return *this;
}

SpeciesDef Declared(const char* code, const char* prefix, Family family, Creature::IkType ikType) {
    SpeciesDef d;
    d.code = code;
    d.prefix = prefix;
    d.family = family;
    // The foot plan is stored twice, in the step plan's pose and in the leg definition, so a later
    // change has to reach both.
    d.plan.pose.ikType = ikType;
    d.legs.ikType = ikType;
    // No clip fields yet: no footfalls and nothing to hand the contact model.
    d.hasStepCues = false;
    // These names have non-empty defaults, which Finish would reject while `clips` is empty; an
    // empty name resolves to -1 instead.
    d.hitJaw = d.hitHead = d.hitTail = "";
    return d;
}

// Both ends are included: 0 to 5 gives six names. When `last` is below `first` the list is empty.
std::vector<std::string> Names(const char* stem, int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

// Keeps order and duplicates. Order matters when the result becomes `bones` or `clips`, as a
// field's position is its index.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace wild

/*
 * Turns a species description written with names into the indices and full state names the frame
 * reads each step. Small helpers build the name lists and opening rows; the constructor then
 * resolves each bone and clip name against the class's field lists. A name with no matching field
 * throws during construction, so a typing error shows up there and not in the middle of a step.
 */
#include "game/creature/land/PlayerDefinition.h"

#include <stdexcept>

namespace player_species {

std::vector<std::string> Range(const char* stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> lists) {
    std::vector<std::string> out;
    for (const auto& list : lists) out.insert(out.end(), list.begin(), list.end());
    return out;
}

// LateUpdate copies these bones by position into its leg and arm slots, so the order of the twelve
// names decides which limb each one drives.
Limbs QuadLimbs(float feetOffset) {
    return {Creature::IkType::Quad,
            {"Right_Hips", "Right_Leg", "Right_Foot", "Left_Hips", "Left_Leg", "Left_Foot", "Right_Arm0",
             "Right_Arm1", "Right_Hand", "Left_Arm0", "Left_Arm1", "Left_Hand"},
            feetOffset};
}

// The dispatch takes the first match and the opening rows hold at any time, so one of their states
// repeated in rest would never be reached there.
std::vector<Row> QuadRows(std::vector<Row> rest) {
    const StateWindow any = StateWindow::Any();
    std::vector<Row> rows{
        {{"Idle1A", "Idle2A"}, any, 0, RowAction::None, {}},
        {{"Die1"}, any, SetReset | CuesWhileAlive, RowAction::None, {{"Growl", 2}, {"Die", 12}}},
        {{"Die2"}, any, SetReset | CuesWhileAlive, RowAction::None, {{"Growl", 2}, {"Die", 10}}},
        {{"WalkGrowl"}, any, 0, RowAction::None, {{"Growl", 1}, {"Step", 6}, {"Step", 13}}},
        {{"Walk"}, any, 0, RowAction::None, {{"Step", 6}, {"Step", 13}}},
    };
    rows.insert(rows.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return rows;
}

} // namespace player_species

namespace {
constexpr char kBar = '|';

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}
} // namespace

// The body reads d_, since d has been moved from. Each cue keeps a pointer into d_.cues, so that
// list must stay unchanged afterwards, and a copied species would still point at the original's
// entries.
PlayerSpecies::PlayerSpecies(Description d, std::initializer_list<const char*> boneFields,
                             std::initializer_list<const char*> clipFields)
    : d_(std::move(d)), boneNames_(boneFields.begin(), boneFields.end()),
      clipNames_(clipFields.begin(), clipFields.end()), boneCount_(static_cast<int>(boneFields.size())),
      clipCount_(static_cast<int>(clipFields.size())) {
    // "Para" and "Walk" give "Para|Walk", the form compared with the animator's state name.
    auto full = [this](const std::string& state) { return d_.prefix + kBar + state; };
    for (const std::string& s : d_.lockStates) lockStates_.push_back(full(s));
    for (const player_species::Row& r : d_.rows) {
        Row row{{}, r.window, r.flags, r.action, r.cues, r.code, r.push};
        for (const std::string& s : r.states) row.states.push_back(full(s));
        rows_.push_back(std::move(row));
    }
    for (const player_species::BoneWrite& w : d_.bends) {
        BoneWrite out{w.kind, {}, w.x, w.y, w.z, w.axis1, w.axis2};
        for (const std::string& b : w.bones) out.bones.push_back(RequireBone(b));
        bends_.push_back(std::move(out));
    }
    // An empty name keeps its place as -1, so the limbs behind it stay in their slots.
    for (const std::string& b : d_.limbs.bones) limbs_.push_back(b.empty() ? -1 : RequireBone(b));
    for (const std::string& c : d_.pain) pain_.push_back(RequireClip(c));
    for (const player_species::CueSound& c : d_.cues) {
        CueSound out{&c, {}, c.firstDrawAlso.empty() ? -1 : RequireClip(c.firstDrawAlso)};
        for (const std::string& clip : c.clips) out.clips.push_back(clip.empty() ? -1 : RequireClip(clip));
        cues_.push_back(std::move(out));
    }
    auto stepClip = [this](const std::string& name) { return name.empty() ? -1 : RequireClip(name); };
    step_[0] = stepClip(d_.stepClips.inWater);
    step_[1] = stepClip(d_.stepClips.onWater);
    step_[2] = stepClip(d_.stepClips.onGround);
    // Not optional: each class must declare these three clip fields.
    hits_[0] = RequireClip("Hit_jaw");
    hits_[1] = RequireClip("Hit_head");
    hits_[2] = RequireClip("Hit_tail");
}

const PlayerSpecies::CueSound* PlayerSpecies::FindCue(std::string_view name) const {
    for (const CueSound& c : cues_)
        if (c.sound->name == name) return &c;
    return nullptr;
}

int PlayerSpecies::BoneIndex(std::string_view name) const {
    return IndexOf(boneNames_, name);
}

int PlayerSpecies::ClipIndex(std::string_view name) const {
    return IndexOf(clipNames_, name);
}

int PlayerSpecies::RequireBone(const std::string& name) const {
    const int i = BoneIndex(name);
    // A field called "Head" would win over the creature's own. The limb copy in LateUpdate skips
    // negative indices, so kHead works only for bone writes.
    if (i < 0 && name == "Head") return kHead;
    if (i < 0) throw std::logic_error("player species '" + d_.prefix + "': no bone field '" + name + "'");
    return i;
}

int PlayerSpecies::RequireClip(const std::string& name) const {
    const int i = ClipIndex(name);
    if (i < 0) throw std::logic_error("player species '" + d_.prefix + "': no clip field '" + name + "'");
    return i;
}

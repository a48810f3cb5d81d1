/*
 * Turns species definitions into template, graph and clip files on disk, then lets tests place
 * such a creature and run a single dispatch on it in isolation. Configure writes the files into
 * the world's content folder before SetUp loads the meadow, and Place loads them back by species
 * code. DispatchIn puts the animator, frame clock and flags into a known state, empties the body's
 * pending motion and the audio record, dispatches once and returns what came out. CheckDispatch
 * joins these steps and compares the result with a table row. The node names and the reference
 * paths written into a template are built separately here and have to agree.
 */
#include "tests/game/creature/wild/WildFixture.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/core/Error.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/terrain/Terrain.h"
#include "game/creature/core/Manager.h"
#include "game/creature/wild/WildRoster.h"
#include "tests/game/creature/core/CoreContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

namespace primeval::testing {

namespace {

using nlohmann::json;

json Node(const std::string& name, json position, json children = json::array()) {
    return {{"name", name}, {"position", std::move(position)}, {"children", std::move(children)}};
}

// The folders are made first because ofstream does not create them. Removing the old file means
// the stream creates a new one instead of writing into whatever the path named before, such as a
// link.
void Write(const std::filesystem::path& file, const json& j) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    std::ofstream(file) << j.dump(1);
}

// A leg from the hip down to the toes its plan reads: a small biped's toe and
// tip, a large biped's toes with three children, two levels down on Gigano.
json Leg(const wild::SpeciesDef& def, const std::string& hips, const std::string& leg, const std::string& foot,
         float side) {
    // The sign of side picks the name letter and also mirrors the x offsets, so both legs come
    // from the same numbers: the hips sit at x 0.2 on the right and -0.2 on the left.
    const std::string s = side > 0 ? "R" : "L";
    json toes;
    if (def.legs.ikType == Creature::IkType::SmBiped) {
        toes = Node(s + "Toe", {0, -0.1, 0.15}, json::array({Node(s + "ToeTip", {0, -0.1, 0})}));
    } else {
        json three = json::array({Node(s + "ToeIn", {-0.1 * side, -0.1, 0.3}), Node(s + "Sole", {0, -0.2, 0}),
                                  Node(s + "ToeOut", {0.1 * side, -0.1, 0.3})});
        toes = Node(s + "Toes", {0, -0.2, 0.1}, three);
        if (def.code == "Gigano") toes = Node(s + "Metatarsus", {0, -0.2, 0.1}, json::array({toes}));
    }
    // The offsets add up down the chain. With the withers at height 1, the foot ends at 1 - 0.05 -
    // 0.45 - 0.4 = 0.1 above the template's root, and the toes hang from there.
    return Node(hips, {0.2 * side, -0.05, 0},
                json::array({Node(leg, {0, -0.45, 0.05}, json::array({Node(foot, {0, -0.4, -0.05},
                                                                           json::array({toes}))}))}));
}

} // namespace

void WriteWildFixture(const std::filesystem::path& content, const wild::SpeciesDef& def) {
    const std::string code = def.code;
    const std::string rig = def.prefix;
    // The first bone field doubles as the parent of all the others, so the order of def.bones
    // shapes the rig. A definition without bones still gets a node, under a stock name.
    const std::string withers = def.bones.empty() ? "Withers" : def.bones.front();

    // Every bone field: the legs as limbs, the rest straight under the withers.
    std::map<std::string, std::string> path; // field -> path inside the template
    json underWithers = json::array();
    const wild::LegDef& l = def.legs;
    const std::set<std::string> legBones = {l.rLeg1, l.rLeg2, l.rLeg3, l.lLeg1, l.lLeg2, l.lLeg3};
    const std::string base = rig + "/" + withers;
    for (const std::string& bone : def.bones) {
        // Leg bones are left to Leg(), which nests them. Adding them here as well would give the
        // rig two nodes of the same name, one of them outside the limb.
        if (bone == withers || legBones.count(bone)) continue;
        underWithers.push_back(Node(bone, {0, 0.05, 0.1}));
        path[bone] = base + "/" + bone;
    }
    json headChildren =
        json::array({Node("Jaw", {0, -0.05, 0.1}, json::array({Node("HeadPos", {0, 0, 0.2})}))});
    // Appended after the jaw on purpose: the pose tests reach the jaw as the head's child 0, so
    // nothing may be put in front of it.
    if (def.headPosUnderHead) headChildren.push_back(Node("Marker", {0, 0.1, 0.3}));
    underWithers.push_back(Node("Head", {0, 0.2, 0.4}, headChildren));
    // An empty first leg name means the species has no legs to build, and no leg paths are
    // recorded either.
    if (!l.rLeg1.empty()) {
        underWithers.push_back(Leg(def, l.rLeg1, l.rLeg2, l.rLeg3, 1.0f));
        underWithers.push_back(Leg(def, l.lLeg1, l.lLeg2, l.lLeg3, -1.0f));
        // Records where Leg() put its nodes, each path extending its parent's: rig/withers/hips,
        // then /leg, then /foot. A change to the nesting in Leg() has to be repeated here or the
        // references point at nothing.
        for (float side : {1.0f, -1.0f}) {
            const std::string& hips = side > 0 ? l.rLeg1 : l.lLeg1;
            const std::string& leg = side > 0 ? l.rLeg2 : l.lLeg2;
            const std::string& foot = side > 0 ? l.rLeg3 : l.lLeg3;
            path[hips] = base + "/" + hips;
            path[leg] = path[hips] + "/" + leg;
            path[foot] = path[leg] + "/" + foot;
        }
    }
    path[withers] = base;

    // The type is the species code, so the loader makes the class registered under that name. A
    // reference of "." means the template's own root, which carries the rigidbody and animator
    // listed below. CanAttack borrows attackOffAtDeath, which is false for the species without
    // attacks.
    json species = {{"type", code},
                    {"CreatureName", code},
                    {"UseAI", false},
                    {"CanAttack", def.plan.attackOffAtDeath},
                    {"CanWalk", true},
                    {"CanJump", def.keepsDir},
                    {"BaseMass", 10},
                    {"Ang_T", 0.1},
                    {"Crouch_Max", 0.2},
                    {"Yaw_Max", 30},
                    {"Pitch_Max", 20},
                    {"body", {{"ref", "."}}},
                    {"anm", {{"ref", "."}}},
                    {"rend", json::array({{{"ref", "Mesh"}}})},
                    {"Head", {{"ref", base + "/Head"}}},
                    {"FollowBlood", {{"ref", "."}}}};
    // The sources on children named by their channel; on the root itself for
    // a species that gathers its own at creation (its template lists none).
    json sources = json::array();
    json children = json::array();
    json rootSources = json::array();
    const json audio = {{"type", "AudioSource"}, {"playOnAwake", false}};
    for (int i = 0; i < def.sourceCount; ++i) {
        // Index 0 is the voice and index 1 the body; cues rely on that order, as bites and
        // footfalls play on source[1].
        const std::string name = i == 0 ? "Voice" : i == 1 ? "Body" : "Wind";
        if (def.gather != wild::GatherSources::Never) {
            rootSources.push_back(audio);
            continue;
        }
        sources.push_back({{"ref", name}});
        children.push_back(json::object({{"name", name}, {"components", json::array({audio})}}));
    }
    species["source"] = sources;
    // path.at throws for a bone that was given no node, so a gap between the definition and the
    // rig stops the run here instead of writing an empty reference.
    for (const std::string& bone : def.bones) species[bone] = {{"ref", path.at(bone)}};
    for (const std::string& clip : def.clips) {
        species[clip] = "Audio/Fixture/" + clip;
        // Clip files are shared between species: two that name the same clip write the same path,
        // and since the content is the same the order does not matter.
        Write(content / "Audio" / "Fixture" / (clip + ".json"), {{"asset", "AudioClip"}, {"length", 0.4}});
    }

    children.insert(children.begin(),
                    json::object({{"name", "Mesh"},
                     {"components", json::array({{{"type", "SkinnedMeshRenderer"},
                                                  {"bounds", {{"center", {0, 0.8, 0}}, {"size", {0.8, 1.6, 2.8}}}},
                                                  {"rootBone", {{"ref", rig}}}}})}}));
    // Inserted at the front after the mesh was, so the children end up as rig, mesh, then any
    // source objects.
    children.insert(children.begin(), Node(rig, {0, 0, 0}, json::array({Node(withers, {0, 1, 0}, underWithers)})));
    json components = json::array({{{"type", "Rigidbody"}, {"mass", 10}, {"useGravity", false}, {"drag", 4}, {"angularDrag", 4}},
                                   {{"type", "Animator"}, {"controller", "Animators/Fixture" + code}},
                                   {{"type", "GetFollowBlood"}, {"Parent", {{"ref", "."}}}}});
    for (const json& s : rootSources) components.push_back(s);
    // The species component goes last, after the body, animator and sources that it refers to or
    // gathers.
    components.push_back(species);
    const json dino = {{"name", code}, {"tag", "Creature"}, {"components", components}, {"children", children}};
    Write(content / "Dinos" / ("Fixture" + code + ".json"), dino);

    json states = json::array();
    // There must be at least one state, because the first name becomes the layer's default below.
    // The names already carry the prefix, as in "Troo|Run".
    std::vector<std::string> names = def.StateNames();
    for (const std::string& n : names) states.push_back({{"name", n}, {"clip", n}, {"length", 1.0}});
    const json graph = {
        {"asset", "AnimatorController"},
        {"parameters", json::array({{{"name", "Move"}, {"type", "int"}},
                                    {{"name", "Idle"}, {"type", "int"}},
                                    {{"name", "Attack"}, {"type", "bool"}},
                                    {{"name", "Turn"}, {"type", "float"}},
                                    {{"name", "Pitch"}, {"type", "float"}},
                                    {{"name", "Delta"}, {"type", "int"}},
                                    {{"name", "OnGround"}, {"type", "bool"}, {"default", true}},
                                    {{"name", "Revival"}, {"type", "trigger"}}})},
        {"layers", json::array({{{"name", "Base Layer"}, {"default", names.front()}, {"states", states}}})}};
    Write(content / "Animators" / ("Fixture" + code + ".json"), graph);
}

void WildSceneTest::Configure(engine::WorldSettings& s) {
    s.contentFolder = CoreContentFolder(DataFolder());
    s.frameTime = 0.02;
    // The content folder has to be set before this loop, since the fixtures are written into it.
    // Species that are not yet defined get no files, so Place cannot load them.
    for (const wild::RosterEntry& e : wild::Roster()) {
        const wild::SpeciesDef& def = e.definition();
        if (def.defined) WriteWildFixture(s.contentFolder, def);
    }
}

void WildSceneTest::SetUp() {
    WorldTest::SetUp();
    // The scene comes before the next line because the main camera, which carries the Manager, is
    // part of it.
    World().Scenes().LoadNow("Meadow");
    engine::Camera::Main()->Object().GetComponent<Manager>()->RealtimeGame = true;
}

WildSpecies* WildSceneTest::Place(const std::string& code, float x, float z, float yaw) {
    auto t = engine::Resources::Load<engine::Template>("Dinos/Fixture" + code);
    engine::SceneObject* object =
        engine::Instantiate(*t, engine::Vector3(x, GroundHeight(x, z), z), engine::Quaternion::Euler(0, yaw, 0));
    object->SetName(code + " 1");
    auto* c = &engine::Require(object->GetComponent<WildSpecies>(), ("WildSpecies on Dinos/Fixture" + code).c_str());
    // Set by hand because a dispatch test runs no step between placing and dispatching that could
    // find the ground.
    c->IsOnGround = true;
    c->speed = 1.0f;
    return c;
}

WildSceneTest::Outcome WildSceneTest::DispatchIn(WildSpecies& c, const std::string& state, float nt, int move) {
    c.anm->Play(c.Def().prefix + "|" + state, 0, nt);
    // OnAnm is the copy of the state that the dispatch works from. It is refreshed here because no
    // step does it, and it must follow Play or it would still describe the previous state.
    c.OnAnm = c.anm->GetCurrentAnimatorStateInfo(0);
    c.anm->SetInteger("Move", move);
    // The slot comes from the fraction of the loop, so 0.8 gives slot 12 and 1.2 gives 0.2 * 15 =
    // slot 3. A lastframe of -1 matches no slot, which lets a cue on this one sound.
    c.currframe = engine::Mathf::Round(std::fmod(nt, 1.0f) * 15.0f);
    c.lastframe = -1.0f;
    // IsDead and OnJump are left as they are, so a test can set them beforehand or carry them from
    // one dispatch into the next.
    c.OnReset = c.OnAttack = c.IsConstrained = false;
    engine::Rigidbody::Motion pending;
    // This first take throws away motion still queued from an earlier dispatch of the same
    // creature, so that the second take, after Dispatch, holds just what this one pushed.
    c.body->TakePending(pending);
    engine::AudioRecorder::Current().Clear();
    c.Dispatch();
    Outcome o;
    c.body->TakePending(pending);
    o.acceleration = pending.acceleration;
    o.velocityChange = pending.velocityChange;
    o.attack = c.OnAttack;
    o.reset = c.OnReset;
    o.constrained = c.IsConstrained;
    o.jump = c.OnJump;
    o.dead = c.IsDead;
    o.verticalSpeed = c.body->Velocity().y;
    for (const engine::AudioPlay& p : engine::AudioRecorder::Current().Plays()) o.clips.push_back(p.clip);
    return o;
}

void WildSceneTest::CheckDispatch(const DispatchCase& k) {
    WildSpecies* c = Place(k.species);
    c->dir = engine::Vector3(1, 0, 0);
    c->OnJump = k.jump0;
    c->IsDead = std::string(k.state).find("Die-") != std::string::npos; // so a get-up shows that it clears it
    c->body->SetVelocity(engine::Vector3(0, k.vy0, 0));
    const Outcome o = DispatchIn(*c, k.state, k.nt, k.move);
    char nt[32];
    // Nine significant digits tell neighbouring floats apart: 0.9f prints as 0.899999976 and the
    // next float up as 0.900000036, which matters for cases on a window's edge.
    std::snprintf(nt, sizeof nt, "%.9g", static_cast<double>(k.nt));
    const std::string what = std::string(k.species) + " " + k.state + " at " + nt + " move " + std::to_string(k.move);
    ExpectNear(o.acceleration, k.acceleration, what + " push");
    ExpectNear(o.velocityChange, k.velocityChange, what + " lift");
    EXPECT_EQ(o.attack, k.attack) << what;
    EXPECT_EQ(o.reset, k.reset) << what;
    EXPECT_EQ(o.constrained, k.constrained) << what;
    EXPECT_EQ(o.jump, k.jump) << what;
    // Limited to the get-up states, which start dead and have to clear the flag; for other states
    // a death is not judged here.
    EXPECT_FALSE(o.dead && std::string(k.state).find("Die-") != std::string::npos) << what;
    EXPECT_NEAR(o.verticalSpeed, k.vy, 1e-4f) << what;
    EXPECT_EQ(o.clips.size(), k.clips.size()) << what << (o.clips.empty() ? "" : ": played " + o.clips[0]);
    // The bars around both strings make this a match of whole names: "|Troo1|" is found in
    // "|Troo1|Troo2|" but not in "|Troo12|". The loop stops at the shorter list, as a difference
    // in length has already been reported.
    for (std::size_t i = 0; i < k.clips.size() && i < o.clips.size(); ++i)
        EXPECT_NE(("|" + k.clips[i] + "|").find("|" + o.clips[i] + "|"), std::string::npos)
            << what << ": played " << o.clips[i] << ", wanted " << k.clips[i];
    // Cases share one default spot, so the creature is switched off before the next is placed
    // there.
    c->Object().SetActive(false);
}

void WildSceneTest::ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

WildSceneTest::DispatchCase Plays(const char* species, const char* state, float nt, engine::Vector3 push,
                                  std::vector<std::string> clips) {
    return Flags(species, state, nt, push, false, false, false, std::move(clips));
}

WildSceneTest::DispatchCase Flags(const char* species, const char* state, float nt, engine::Vector3 push, bool attack,
                                  bool reset, bool constrained, std::vector<std::string> clips) {
    // The values fill DispatchCase by position, so they must follow the order of its fields. The
    // equal speeds of -5 before and after assert that the dispatch leaves the vertical speed
    // alone.
    return {species, state, nt, 0, push, engine::Vector3::Zero(), attack, reset, constrained, false, false,
            -5, -5, std::move(clips)};
}

float WildSceneTest::GroundHeight(float x, float z) const {
    const engine::Terrain& terrain = engine::Require(engine::Terrain::ActiveTerrain(), "active terrain");
    // SampleHeight is relative to the terrain object, so its own height is added to get a world
    // position.
    return terrain.SampleHeight(engine::Vector3(x, 0, z)) + terrain.GetPosition().y;
}

} // namespace primeval::testing

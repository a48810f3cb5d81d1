// The shared wild step: the roster of classes and their fields, the frame cue
// gate and the shared cues, the normalised-time windows, contacts, the halted
// step and the load-time check of the audio sources.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Reflection.h"
#include "game/creature/wild/LargeBipeds.h"
#include "game/creature/wild/SmallBipeds.h"
#include "game/creature/wild/WildRoster.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <cmath>
#include <set>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::WildSceneTest;

TEST(WildRosterTest, EveryClassIsRegisteredByNameAsACreatureWithItsPrefixAndFootPlan) {
    using I = Creature::IkType;
    // The prefix names the rig, graph and states and can differ from the code where species share
    // them: Gigano runs on Rex, Mega on Mosa.
    struct Row {
        const char* code;
        const char* prefix;
        I ik;
    };
    // The order counts as well as the content, because the loop below compares row i with roster
    // entry i.
    const Row roster[] = {
        {"Troo", "Troo", I::SmBiped},     {"Comp", "Comp", I::SmBiped},
        {"Galli", "Galli", I::SmBiped},   {"Dryo", "Galli", I::SmBiped},
        {"Dilo", "Dilo", I::SmBiped},     {"Ovi", "Ovi", I::SmBiped},
        {"Rap", "Rap", I::SmBiped},       {"Carn", "Carn", I::LgBiped},
        {"Spino_NoSwim", "Spino", I::LgBiped}, {"Gigano", "Rex", I::LgBiped},
        {"Rex", "Rex", I::LgBiped},       {"Bary", "Bary", I::LgBiped},
        {"Pachy", "Pachy", I::LgBiped},   {"Spino", "Spino", I::LgBiped},
        {"Kent", "Kent", I::Quad},        {"Anky", "Anky", I::Quad},
        {"Steg", "Steg", I::Quad},        {"Styra", "Styra", I::Quad},
        {"Tric", "Tric", I::Quad},        {"Proto", "Proto", I::Quad},
        {"Dime", "Dime", I::Convex},      {"Igua", "Igua", I::Quad},
        {"Oura", "Oura", I::Quad},        {"Olorotitan", "Para", I::Quad},
        {"Para", "Para", I::Quad},        {"Arge", "Arge", I::Quad},
        {"Brach", "Brach", I::Quad},      {"Quet", "Quet", I::Flying},
        {"Ptera", "Ptera", I::Flying},    {"Dimo", "Dimo", I::Flying},
        {"Xena", "Xena", I::None},        {"Leed", "Leed", I::None},
        {"Heli", "Heli", I::None},        {"Dunk", "Dunk", I::None},
        {"Arche", "Arche", I::None},      {"Mosa", "Mosa", I::None},
        {"Mega", "Mosa", I::None},        {"Ichthy", "Ichthy", I::None},
        {"Oncho", "Oncho", I::None},      {"Plesio", "Plesio", I::None},
        {"Anom", "Anom", I::None},        {"Ammo", "Ammo", I::None},
        {"Came", "Came", I::None},        {"Sarco", "Sarco", I::Convex},
    };
    // Stops the test on a difference in size, since the loop indexes both lists by the length of
    // this one.
    ASSERT_EQ(wild::Roster().size(), std::size(roster));
    for (std::size_t i = 0; i < std::size(roster); ++i) {
        const Row& r = roster[i];
        EXPECT_STREQ(wild::Roster()[i].code, r.code);
        const TypeInfo* type = TypeRegistry::Find(r.code);
        ASSERT_NE(type, nullptr) << r.code;
        EXPECT_TRUE(type->IsA(WildSpecies::StaticType())) << r.code;
        EXPECT_TRUE(type->IsA(Creature::StaticType())) << r.code;
        // A template creates its species by type name, which needs a concrete class.
        EXPECT_FALSE(type->IsAbstract()) << r.code;
        const wild::SpeciesDef* def = wild::FindDefinition(r.code);
        ASSERT_NE(def, nullptr) << r.code;
        EXPECT_EQ(def->code, r.code);
        EXPECT_EQ(def->prefix, r.prefix) << r.code;
        // The foot plan is stored twice, in the step's pose plan and in the leg definition.
        // Checking both against the same row keeps them from drifting apart.
        EXPECT_EQ(def->plan.pose.ikType, r.ik) << r.code;
        EXPECT_EQ(def->legs.ikType, r.ik) << r.code;
    }
    // The ambush creature is not a creature of the roster.
    EXPECT_FALSE(TypeRegistry::Find("Elongata")->IsA(Creature::StaticType()));
    // Elongata is registered as a type, as the lookup above relies on, yet has no species
    // definition.
    EXPECT_EQ(wild::FindDefinition("Elongata"), nullptr);
}

// Unlike the content tests this does not skip undefined species, so the flag has to be right for
// each roster entry from the start. The fixture also takes its CanAttack from it.
TEST(WildRosterTest, TheDeadPathKeepsAttackOnlyForTheSpeciesWithoutAttacks) {
    for (const wild::RosterEntry& e : wild::Roster()) {
        const std::string code = e.code;
        const bool noAttacks = code == "Galli" || code == "Dryo" || code == "Igua" || code == "Oura" ||
                               code == "Olorotitan" || code == "Para" || code == "Arge" || code == "Brach";
        EXPECT_EQ(e.definition().plan.attackOffAtDeath, !noAttacks) << code;
    }
}

TEST(WildRosterTest, ASpeciesClassDeclaresItsBonesThenClipsThenDirInOrderUnderTheirNames) {
    // Lists the fields the class itself declares, in declaration order, without those of its base
    // classes. The code must be registered, as the lookup is used unchecked.
    auto fields = [](const char* code) {
        std::vector<std::string> names;
        for (const auto& f : TypeRegistry::Find(code)->OwnFields()) names.push_back(f->Name());
        return names;
    };
    const std::vector<std::string> troo = fields("Troo");
    const std::vector<std::string> trooWant = {
        "Spine0", "Spine1", "Spine2", "Spine3", "Spine4", "Spine5", "Neck0", "Neck1", "Neck2", "Neck3",
        "Tail0", "Tail1", "Tail2", "Tail3", "Tail4", "Tail5", "Tail6", "Tail7", "Tail8", "Tail9", "Tail10",
        "Tail11", "Arm1", "Arm2", "Left_Hips", "Right_Hips", "Left_Leg", "Right_Leg", "Left_Foot0",
        "Right_Foot0", "Waterflush", "Hit_jaw", "Hit_head", "Hit_tail", "Smallstep", "Smallsplash",
        "Idlecarn", "Swallow", "Bite", "Troo1", "Troo2", "Troo3", "Troo4", "Troo5", "Troo6", "dir"};
    EXPECT_EQ(troo, trooWant);
    // Dryo plays on Galli's clips; Spino puts Root first; the large bipeds keep no heading.
    const std::vector<std::string> dryo = fields("Dryo");
    EXPECT_EQ(std::vector<std::string>(dryo.end() - 8, dryo.end()),
              (std::vector<std::string>{"Chew", "Bite", "Idlecarn", "Galli1", "Galli2", "Galli3", "Galli4", "dir"}));
    EXPECT_EQ(fields("Spino").front(), "Root");
    const std::vector<std::string> rex = fields("Rex");
    EXPECT_EQ(rex.back(), "Rex5");
    const std::vector<std::string> gigano = fields("Gigano");
    // rfind with position 0 can match just at the start of the name, which makes this a test for
    // the prefix "Tail".
    EXPECT_EQ(std::count_if(gigano.begin(), gigano.end(), [](const std::string& n) { return n.rfind("Tail", 0) == 0; }),
              20);
    // Hips at 27 and 30 leave two fields between them, so Gigano declares one whole leg and then
    // the other, while Troo alternates left and right.
    EXPECT_EQ(gigano[27], "Left_Hips");
    EXPECT_EQ(gigano[30], "Right_Hips");
}

class WildStepTest : public WildSceneTest {
protected:
    // Counts from the last Clear of the recorder, so within a test the numbers add up across
    // dispatches unless it clears in between.
    int Played(const char* clip) const { return AudioRecorder::Current().Count(clip); }
};

TEST_F(WildStepTest, TheFieldsLoadFromTheTemplateAndCopyWithInstantiate) {
    WildSpecies* c = Place("Troo");
    const Creature::Bone& spine = c->BoneNamed("Spine3");
    ASSERT_TRUE(spine);
    EXPECT_EQ(spine->Name(), "Spine3");
    EXPECT_TRUE(spine->IsChildOf(c->Object()));
    EXPECT_TRUE(c->ClipNamed("Troo6"));
    EXPECT_EQ(c->dir, Vector3::Zero());
    // Copying remaps bone references into the new object, while the clip stays the same shared
    // asset; without the remap a copy would pose the original's skeleton.
    SceneObject* copy = Instantiate(c->Object());
    auto* twin = copy->GetComponent<WildSpecies>();
    EXPECT_TRUE(twin->BoneNamed("Spine3")->IsChildOf(*copy)); // the copy's own bone
    EXPECT_EQ(twin->ClipNamed("Troo6").get(), c->ClipNamed("Troo6").get());
}

TEST_F(WildStepTest, ACueActsOnlyOnItsSlotOncePerSlotAndAnUnhandledNameLeavesTheSlotFree) {
    WildSpecies* c = Place("Troo");
    c->currframe = 4;
    c->lastframe = -1;
    c->PlaySound("Swim", 4); // not a Troo cue
    // A name the species does not handle must not use up the slot, or a real cue on the same frame
    // would be lost.
    EXPECT_EQ(c->lastframe, -1.0f);
    c->PlaySound("Bite", 5); // not the slot
    c->PlaySound("", 4);
    EXPECT_EQ(AudioRecorder::Current().Plays().size(), 0u);
    // The first bite sounds and sets lastframe to 4; the second bite and the call then find the
    // slot taken, whatever their names.
    c->PlaySound("Bite", 4);
    c->PlaySound("Bite", 4); // the slot has sounded
    c->PlaySound("Call", 4);
    EXPECT_EQ(Played("Bite"), 1);
    EXPECT_EQ(Played("Troo4"), 0);
    EXPECT_EQ(c->lastframe, 4.0f);
    EXPECT_EQ(AudioRecorder::Current().Last()->source.Get(), c->source[1].Get());

    // A slot held over several steps by a branch sounds once.
    c->anm->Play("Troo|IdleAtk1", 0, 0.6f);
    c->OnAnm = c->anm->GetCurrentAnimatorStateInfo(0);
    // Slot 9 is where the state's time of 0.6 falls: 0.6 * 15 = 9. Five dispatches on it add one
    // bite to the one counted above, giving 2.
    c->currframe = 9;
    c->lastframe = -1;
    for (int i = 0; i < 5; ++i) c->Dispatch();
    EXPECT_EQ(Played("Bite"), 2);

    // In the air a footfall plays nothing but still takes its slot.
    c->IsOnGround = false;
    c->currframe = 6;
    c->PlaySound("Step", 6);
    // The silent footfall has taken slot 6, so this bite is dropped too and the sum below stays at
    // the two earlier bites.
    c->PlaySound("Bite", 6);
    EXPECT_EQ(c->lastframe, 6.0f);
    EXPECT_EQ(Played("Smallstep") + Played("Bite"), 2);
}

TEST_F(WildStepTest, TheFootfallAndFallFollowTheMediumAndDieMarksTheCorpseUntilItGetsUp) {
    struct Case {
        const char* species;
        const char* cue;
        bool inWater, onWater, onGround;
        const char* clip; // "" nothing
        float pitchLo, pitchHi;
    };
    // The rows also fix the precedence: being in water wins over being on it, and water wins over
    // ground. In mid-air a footfall is silent, but a fall still sounds, as the last Pachy row
    // shows. Pitch is held to a range, not a value.
    const Case cases[] = {
        {"Troo", "Step", false, false, true, "Smallstep", 0.75f, 1.25f},
        {"Troo", "Step", false, true, true, "Smallsplash", 0.75f, 1.25f},
        {"Troo", "Step", true, true, false, "Waterflush", 0.75f, 1.25f},
        {"Troo", "Step", false, false, false, "", 0.75f, 1.25f},
        {"Troo", "Die", false, false, true, "Smallstep", 0.8f, 1.0f},
        {"Troo", "Die", false, true, false, "Smallsplash", 0.8f, 1.0f},
        {"Carn", "Step", false, false, true, "Bigstep", 0.75f, 1.25f},
        {"Carn", "Die", false, false, true, "Largestep", 1.0f, 1.25f},
        {"Carn", "Die", true, false, false, "Largesplash", 1.0f, 1.25f},
        {"Pachy", "Step", false, true, false, "Medsplash", 0.75f, 1.25f},
        {"Pachy", "Die", false, false, false, "Medstep", 1.0f, 1.25f},
    };
    for (const Case& k : cases) {
        WildSpecies* c = Place(k.species);
        c->IsInWater = k.inWater;
        c->IsOnWater = k.onWater;
        c->IsOnGround = k.onGround;
        c->currframe = 3;
        c->lastframe = -1;
        AudioRecorder::Current().Clear();
        c->PlaySound(k.cue, 3);
        const std::string what = std::string(k.species) + " " + k.cue + " " + k.clip;
        // The slot counts as taken even in the row where nothing plays.
        EXPECT_EQ(c->lastframe, 3.0f) << what;
        EXPECT_EQ(c->IsDead, std::string(k.cue) == "Die") << what;
        const auto& plays = AudioRecorder::Current().Plays();
        if (*k.clip == 0) {
            EXPECT_TRUE(plays.empty()) << what;
            continue;
        }
        // An assertion that stops the test, because the lines below read the first play.
        ASSERT_EQ(plays.size(), 1u) << what;
        EXPECT_EQ(plays[0].clip, k.clip) << what;
        EXPECT_EQ(plays[0].source.Get(), c->source[1].Get()) << what;
        EXPECT_GE(plays[0].pitch, k.pitchLo) << what;
        EXPECT_LE(plays[0].pitch, k.pitchHi) << what;
        c->Object().SetActive(false);
    }
}

TEST_F(WildStepTest, ADyingStateCuesOnlyUntilTheCorpseIsMarkedAndTheGetUpStateClearsIt) {
    WildSpecies* c = Place("Troo");
    c->Health = 0.0f;
    // The time 0.8 * 15 gives slot 12, where the fall is heard and the creature is marked dead.
    auto o = DispatchIn(*c, "Die", 0.8f); // slot 12
    EXPECT_TRUE(o.dead && o.reset);
    EXPECT_EQ(o.clips, std::vector<std::string>{"Smallstep"});
    // DispatchIn resets the frame clock but not IsDead, so the silence of this second run comes
    // from the corpse flag and not from a slot already taken.
    o = DispatchIn(*c, "Die", 0.8f);
    EXPECT_TRUE(o.clips.empty()); // a corpse cues nothing more
    o = DispatchIn(*c, "Die", 2.0f / 15.0f); // "AtkB" at 2 only while alive
    EXPECT_TRUE(o.clips.empty());
    o = DispatchIn(*c, "Die-", 0.3f);
    EXPECT_FALSE(o.dead);
    EXPECT_TRUE(o.reset);
}

// Taken as a double, 0.4f is about 0.400000006, so it lies above 0.4, while 0.9f is about
// 0.899999976 and lies below 0.9. Comparing in float would make each equal to its bound and turn
// these edge cases round.
TEST_F(WildStepTest, WindowsCompareTheFloatTimeInDoubleWithTheDecimalBound) {
    // The floats nearest 0.4 and 0.8 lie above them, nearest 0.45 and 0.9
    // below, nearest 0.6 not below; 0.25, 0.5 and 0.75 are exact.
    struct Case {
        float nt;
        wild::Window w;
        bool in;
    };
    // The Between rows show that the lower bound itself is outside, and the last row that time is
    // not wrapped: 1.3 is tested as 1.3, not as 0.3.
    const Case cases[] = {
        {0.4f, wild::Window::Above(0.4), true},      {0.39999998f, wild::Window::Above(0.4), false},
        {0.8f, wild::Window::Below(0.8), false},     {0.79999995f, wild::Window::Below(0.8), true},
        {0.45f, wild::Window::Below(0.45), true},    {0.45000002f, wild::Window::Below(0.45), false},
        {0.9f, wild::Window::Below(0.9), true},      {0.90000004f, wild::Window::Below(0.9), false},
        {0.6f, wild::Window::Below(0.6), false},     {0.59999996f, wild::Window::Below(0.6), true},
        {0.5f, wild::Window::Above(0.5), false},     {0.5f, wild::Window::AtMost(0.5), true},
        {0.25f, wild::Window::Between(0.25, 0.45), false}, {0.75f, wild::Window::Between(0.75, 0.9), false},
        {1.3f, wild::Window::Below(0.9), false}, // a later loop
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.w.Holds(k.nt), k.in) << k.nt;

    // Through a real row: "RunAtk2" pushes at the float nearest 0.9 and not above it.
    WildSpecies* c = Place("Troo");
    // The creature faces +z, so a push along its body shows on z. The two times are neighbouring
    // floats on either side of 0.9.
    EXPECT_EQ(DispatchIn(*c, "RunAtk2", 0.9f).acceleration, Vector3(0, 0, 160));
    EXPECT_EQ(DispatchIn(*c, "RunAtk2", 0.90000004f).acceleration, Vector3::Zero());
    EXPECT_FALSE(DispatchIn(*c, "RunAtk2", 1.2f).attack); // the first loop only
}

// Two values act as tracers here. A running step would clear OnAttack, and the Run state would
// ease the roll away from 5 toward the spine bend, so both staying put shows that the step stopped
// early.
TEST_F(WildStepTest, AHaltedCreatureOnlySleepsItsBody) {
    WildSpecies* c = Place("Troo");
    World().Step();
    c->AnimSpeed = 0.0f;
    c->anm->Play("Troo|Run", 0, 0.3f);
    c->OnAttack = true;
    const float roll = c->roll = 5.0f;
    World().Step();
    EXPECT_TRUE(c->body->IsSleeping());
    EXPECT_TRUE(c->OnAttack); // no flag clearing, no dispatch
    EXPECT_EQ(c->roll, roll);
}

// Pain picks from four of Troo's six calls with one random draw per call, which the recorded count
// of 40 confirms. If the four are equally likely, a given clip is missed 40 times running with a
// chance of 0.75^40, about 1 in 100,000.
TEST_F(WildStepTest, ContactsDrawAFreshPainClipAndTriggersCountOnlyCreatures) {
    WildSpecies* c = Place("Troo");
    Random::StartRecording();
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) drawn.insert(c->Pain()->Name());
    EXPECT_EQ(drawn, (std::set<std::string>{"Troo1", "Troo2", "Troo3", "Troo5"}));
    EXPECT_EQ(Random::Draws().size(), 40u);
    Random::StopRecording();

    // A trigger entered by a collider whose root is no creature (a prop, the
    // ground) reaches no contact handling; one on a creature's part does.
    struct TriggerCase {
        const char* root;
        bool creature;
    };
    const TriggerCase cases[] = {{"Rock", false}, {"Troo", true}};
    for (const TriggerCase& k : cases) {
        // The second creature stands four units away from the first along x, and the handler is
        // called directly, so the result does not depend on the two touching.
        SceneObject* root = k.creature ? &Place("Troo", 132.0f, 100.0f)->Object() : SceneObject::Create(k.root);
        // Both cases use the same part name and collider, which leaves the root as the one thing
        // that can decide the outcome.
        SceneObject* jaw = SceneObject::Create("jaw_upper");
        jaw->SetParent(root, false);
        Collider* part = jaw->AddComponent<SphereCollider>();
        // Cleared before each case so that a result from the previous one cannot pass for this
        // one.
        c->objCOL = nullptr;
        c->OnTriggerEnter(*part);
        // What is stored is the root object, not the part that was touched.
        EXPECT_EQ(c->objCOL.Get(), k.creature ? root : nullptr) << k.root;
    }
}

TEST_F(WildStepTest, ATemplateWithTooFewSourcesIsReportedAndItsCuesPlayNothing) {
    auto t = Resources::Load<Template>("Dinos/FixtureTroo");
    SceneObject* o = Instantiate(*t, Vector3(128, GroundHeight(128, 100), 100), Quaternion::Identity());
    auto* c = o->GetComponent<WildSpecies>();
    // Keeps the voice and drops the body source. Awake is then called again by hand, because the
    // load-time check already ran on the full list during Instantiate.
    c->source.resize(1);
    Log::Clear();
    c->Awake();
    ASSERT_FALSE(Log::Lines().empty());
    const std::string& message = Log::Lines().back().text;
    // The report has to name both the species and the field, so that someone editing content can
    // find the template at fault.
    EXPECT_NE(message.find("Troo"), std::string::npos) << message;
    EXPECT_NE(message.find("source"), std::string::npos) << message;
    c->currframe = 3;
    c->lastframe = -1;
    AudioRecorder::Current().Clear();
    c->PlaySound("Bite", 3); // on the missing body source
    EXPECT_TRUE(AudioRecorder::Current().Plays().empty());
    // A cue without its source leaves the slot free, unlike a footfall in mid-air, which is silent
    // but takes it.
    EXPECT_EQ(c->lastframe, -1.0f);
}

TEST_F(WildStepTest, DryoGathersItsSourcesAtCreation) {
    auto t = Resources::Load<Template>("Dinos/FixtureDryo");
    SceneObject* o = Instantiate(*t, Vector3(128, GroundHeight(128, 100), 100), Quaternion::Identity());
    // Its template lists no sources; its object carries two.
    const std::vector<AudioSource*> own = o->GetComponents<AudioSource>();
    const Creature::Sources& source = o->GetComponent<WildSpecies>()->source;
    ASSERT_EQ(own.size(), 2u);
    ASSERT_EQ(source.size(), 2u);
    // The order is checked as well as the count, since cues address the sources by index and a
    // swap would play body sounds on the voice.
    EXPECT_EQ(source[0].Get(), own[0]);
    EXPECT_EQ(source[1].Get(), own[1]);
}

} // namespace

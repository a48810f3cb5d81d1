/*
 * Two tests over the same content: the first instantiates each body found in the content folder
 * and checks its tag, its animator and its state names, then lets the world run with all of them
 * in it; the second drives the animation graphs of selected bodies through scripted parameter
 * changes. A script is a Walkthrough of Drives, and Reach applies one Drive and advances the
 * animator until the wanted state plays. Parameters and the playing state carry over from one
 * Drive to the next, so their order is part of the test. Both tests take the state prefix from the
 * name of the body's first child.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/BuildPaths.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Asset.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The generated species content as the engine loads it: every body builds, its
// animator plays a graph whose states all carry the prefix its first child names.
class SpeciesContentTest : public primeval::testing::WorldTest {
protected:
    // Reads the species from the folder itself, so a new body file is covered without a list to
    // maintain. A file Troo.json yields Troo, which is also the last part of its resource path;
    // other extensions and subfolders are skipped.
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(engine::BuildPaths::ContentFolder()) / "Dinos" / "Bodies"))
            if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
        // Directory iteration has no specified order; sorting makes the bodies load in the same
        // order on every machine.
        std::sort(codes.begin(), codes.end());
        return codes;
    }
};

TEST_F(SpeciesContentTest, EveryBodyLoadsWithTheGraphOfItsStatePrefix) {
    const std::vector<std::string> codes = Codes();
    // An exact count also keeps the loop below from passing on an empty or partly generated
    // folder. It has to change whenever a body is added or removed.
    ASSERT_EQ(codes.size(), 44u); // every class of the wild roster
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        SceneObject* body = Instantiate(*Resources::Load<Template>("Dinos/Bodies/" + code));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Tag(), "Creature");
        const std::string prefix = body->GetChild(0)->Name();
        auto* animator = body->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        // Only layer 0 is checked. A search that may match only at position 0 returns 0 for a
        // proper prefix and npos otherwise; the bar is included so that a longer name merely
        // beginning with the prefix fails.
        for (const AnimatorState& state : animator->Controller()->Layers()[0].states)
            EXPECT_EQ(state.name.rfind(prefix + "|", 0), 0u) << state.name;
    }
    // The bodies were not destroyed in the loop, so these frames run all of them together. The log
    // is read afterwards so that it covers the frames too.
    World().StepFrames(3);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

// Animator parameters as the AI writes them ("Move=2 Attack=1 Revival"), then
// the state the graph must settle in (without its prefix).
struct Drive {
    // Words are separated by spaces. A parameter not named here keeps its value: Troo's "Attack=1"
    // gives RunAtk1 because Move is still 2 from the Drive before.
    const char* parameters;
    const char* state;
};

struct Walkthrough {
    const char* code; // the body whose graph is driven
    std::vector<Drive> drives;
};

// Sets the parameters, then plays until `state` plays outside a transition (at most 15 s).
bool Reach(Animator& a, const std::string& prefix, const Drive& d) {
    std::istringstream words(d.parameters);
    // All words are applied before time advances, so the graph sees the combination at once.
    for (std::string word; words >> word;) {
        const auto eq = word.find('=');
        // A word without "=" is a trigger, such as Revival.
        if (eq == std::string::npos) {
            a.SetTrigger(word);
            continue;
        }
        const std::string name = word.substr(0, eq);
        // Whole numbers only, negative ones included, as in "Move=-1".
        const int value = std::stoi(word.substr(eq + 1));
        // The setter is chosen by name, and unlisted names are set as integers. A new bool or
        // float parameter used in a Drive must be added here.
        if (name == "Attack" || name == "OnGround")
            a.SetBool(name, value != 0);
        else if (name == "Pitch")
            a.SetFloat(name, static_cast<float>(value));
        else
            a.SetInteger(name, value);
    }
    const std::string wanted = prefix + "|" + d.state;
    // The state is tested before each advance of 0.05 s, the last time after 299 × 0.05 = 14.95 s.
    // A Drive whose state already plays succeeds at once, whatever its parameters.
    for (int i = 0; i < 300; ++i) {
        if (!a.IsInTransition(0) && a.GetCurrentAnimatorStateInfo(0).Name() == wanted) return true;
        a.Advance(0.05f);
    }
    return false;
}

// Each family's graph takes a creature through walking, running, attacking,
// eating, drinking, sleeping, jumping or flying or swimming, dying and getting
// up as the AI's parameters ask.
TEST_F(SpeciesContentTest, GraphsReachEveryActivityTheParametersAskFor) {
    // The same value can mean different things by species and by current state: Idle=7 puts Troo
    // to sleep but Comp's neighbour Galli sleeps at 6, and Carn dies as Die2 from Idle2D but as
    // Die1 from IdleAtk2. Ptera dies in two steps: Idle=-1 in the air gives Fall, and OnGround=1,
    // with Idle still -1, gives Die2.
    const std::vector<Walkthrough> walks = {
        {"Troo", {{"Move=1", "Walk"}, {"Move=2", "Run"}, {"Attack=1", "RunAtk1"}, {"Attack=0", "Run"},
                  {"Move=0", "IdleA"}, {"Idle=5", "EatB"}, {"Idle=6", "EatC"}, {"Idle=7", "Sleep"},
                  {"Idle=0", "IdleA"}, {"Move=3", "IdleJumpStart"}, {"Move=0 OnGround=0", "JumpIdle"},
                  {"Attack=1", "JumpAtk"}, {"Attack=0 OnGround=1", "IdleA"}, {"Attack=1", "GroundAtk"},
                  {"Attack=0", "IdleA"}, {"Idle=-1", "Die"}, {"Idle=0 Revival", "IdleA"}}},
        {"Comp", {{"Move=2", "Run"}, {"Move=3", "RunJumpStart"}, {"Move=2 OnGround=0", "JumpIdle"},
                  {"OnGround=1", "Run"}, {"Move=0 Idle=1", "IdleB"}}},
        {"Galli", {{"Idle=6", "Sleep"}, {"Idle=0", "SitIdle"}, {"Idle=1", "SitGrowl"}, {"Idle=0 Move=1", "Walk"},
                   {"Move=-1", "Walk-"}, {"Move=0 Idle=5", "EatC"}, {"Idle=-1", "Die"}, {"Idle=0 Revival", "IdleA"}}},
        {"Carn", {{"Move=1", "Walk"}, {"Attack=1", "WalkAtk2"}, {"Attack=0 Move=2", "Run"}, {"Attack=1", "StepAtk1"},
                  {"Attack=0 Move=0", "Idle1A"}, {"Move=10", "Step1+"}, {"Move=0 Idle=5", "EatB"}, {"Idle=6", "EatC"},
                  {"Idle=7", "Sleep"}, {"Idle=0", "Idle1A"}, {"Idle=4", "Idle2D"}, {"Idle=-1", "Die2"},
                  {"Idle=0 Revival", "Idle1A"}, {"Attack=1", "IdleAtk2"}, {"Attack=0 Idle=-1", "Die1"}}},
        {"Spino", {{"OnGround=0", "SwimGlide"}, {"Move=1", "Swim"}, {"Attack=1", "SwimAtk"}, {"Attack=0 Move=2", "SwimFast"},
                   {"Move=0 Idle=5", "SwimEat"}, {"Idle=-1", "Die1"}, {"Idle=0 Revival", "SwimGlide"},
                   {"OnGround=1", "Idle1A"}}},
        {"Gigano", {{"Move=2", "Run"}, {"Attack=1", "StepAtk2"}}},
        {"Pachy", {{"Move=2 Attack=1", "RunAtk"}, {"Attack=0 Move=0", "IdleA"}, {"Attack=1", "IdleAtk"},
                   {"Attack=0 Idle=6", "Sleep"}, {"Idle=0", "IdleA"}}},
        {"Kent", {{"Attack=1", "AtkIdle"}, {"Delta=20", "AtkB+"}, {"Delta=-20", "AtkB-"},
                  {"Attack=0 Delta=0", "Idle1A"}, {"Idle=6", "Sleep"}, {"Idle=0 Move=1", "Walk"}}},
        {"Styra", {{"Move=2 Attack=1", "RunAtk2"}, {"Attack=0 Move=0 Idle=7", "Sleep"}}},
        {"Proto", {{"Move=-1", "Walk-"}, {"Move=0 Attack=1", "IdleAtk"}}},
        {"Dime", {{"Move=2 Attack=1", "WalkAtk"}, {"Attack=0 Move=0 Idle=6", "Sleep"}, {"Idle=0", "Idle1A"}}},
        {"Igua", {{"Idle=4", "Rise1Growl"}, {"Idle=0", "Idle1A"}, {"Idle=7", "Sleep"}}},
        {"Brach", {{"Idle=4", "RiseGrowl"}, {"Idle=0", "IdleA"}, {"Idle=5", "Sleep"}}},
        {"Arge", {{"Idle=5", "Sleep"}, {"Idle=0 Move=1", "Walk"}}},
        {"Ptera", {{"Move=1 OnGround=0", "Flight"}, {"Move=0", "Statio"}, {"Attack=1", "FlyAtk"},
                   {"Attack=0 Move=2", "Glide"}, {"Move=0 OnGround=1", "IdleA"}, {"Idle=-1 OnGround=0", "Fall"},
                   {"OnGround=1", "Die2"}, {"Idle=0 Revival", "IdleA"}}},
        {"Mosa", {{"OnGround=0 Move=1", "Swim"}, {"Move=2", "SwimFast"}, {"Attack=1", "SwimFastAtk"},
                  {"Attack=0 Move=0", "SwimGlide"}, {"Idle=3", "EatA"}, {"Idle=0 OnGround=1", "OnGround"},
                  {"Idle=-1", "DieOnGround"}, {"Idle=0 OnGround=0 Revival", "SwimGlide"}}},
        {"Xena", {{"OnGround=0 Idle=3", "EatA"}, {"Idle=0 Pitch=1", "Swim"}}},
        {"Anom", {{"OnGround=0 Move=1", "Swim"}, {"Move=10", "SwimStrafe+"}, {"Move=2 Attack=1", "Atk"}}},
        {"Ammo", {{"OnGround=0 Move=2", "SwimFast"}, {"Attack=1", "Atk"}, {"Attack=0 Move=0 Idle=5", "ToHide"},
                  {"Idle=0", "Swim"}, {"Idle=-1", "Die"}}},
        {"Arche", {{"OnGround=1 Move=1", "Walk"}, {"Attack=1", "AtkOnGround"}, {"Attack=0 Move=0 Idle=4", "ToHide"},
                   {"Idle=0 OnGround=0", "SwimGlide"}}},
        {"Sarco", {{"Move=1", "Walk"}, {"OnGround=0", "SwimGlide"}, {"Move=1", "Swim"}, {"Idle=-1", "SwimDie"},
                   {"Idle=0 Revival", "SwimGlide"}, {"OnGround=1 Move=0 Idle=4", "EatA"}}},
    };
    for (const Walkthrough& w : walks) {
        SCOPED_TRACE(w.code);
        // A new body for each walkthrough, so no parameters leak from one species to the next. The
        // world is not stepped in this test; Reach advances the animator by hand.
        SceneObject* body = Instantiate(*Resources::Load<Template>(std::string("Dinos/Bodies/") + w.code));
        Animator& animator = *body->GetComponent<Animator>();
        const std::string prefix = body->GetChild(0)->Name();
        // A failed Drive ends the whole test, since the later ones start from the state it should
        // have reached.
        for (const Drive& d : w.drives)
            ASSERT_TRUE(Reach(animator, prefix, d))
                << d.parameters << " -> " << d.state << ", plays " << animator.GetCurrentAnimatorStateInfo(0).Name();
    }
}

} // namespace

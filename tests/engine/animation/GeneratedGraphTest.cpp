/*
 * Drives one animator controller, loaded from project content, through a whole life: idle, run,
 * attack, jump, sleep, eat, death and revival. The single test sets integer, bool and trigger
 * parameters, then steps the animator until the expected state has settled. Each stage starts from
 * the state the stage before it ended in, so the order of the blocks matters.
 */
#include "engine/animation/Animator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// The example graph written by tools/animator_graphs/generate.py, from the project's content.
class GeneratedGraphTest : public primeval::testing::WorldTest {
protected:
    Animator& Make() {
        auto graph = Resources::Load<AnimatorController>("Animators/Example");
        EXPECT_TRUE(graph);
        auto* a = SceneObject::Create("Example")->AddComponent<Animator>();
        a->SetController(graph);
        return *a;
    }
    // Updates in steps of 0.05 s until the current state is `state` (at most `seconds`).
    bool Reach(Animator& a, const std::string& state, float seconds = 3.0f) {
        // The state is tested before each step, so an animator already settled in it passes
        // without advancing. One still blending in or out does not count.
        for (float t = 0; t <= seconds; t += 0.05f) {
            if (a.GetCurrentAnimatorStateInfo(0).IsName(state) && !a.IsInTransition(0)) return true;
            a.Advance(0.05f);
        }
        return false;
    }
};

TEST_F(GeneratedGraphTest, TheExampleSpeciesMovesJumpsSleepsFightsAndDies) {
    Animator& a = Make();
    EXPECT_EQ(a.ParameterCount(), 9);
    EXPECT_TRUE(a.GetBool("OnGround"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Example|IdleA"));

    a.SetInteger("Move", 2);
    EXPECT_TRUE(Reach(a, "Example|Run"));
    a.SetBool("Attack", true);
    EXPECT_TRUE(Reach(a, "Example|RunAtk1"));
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsTag("Attack"));
    a.SetBool("Attack", false);
    EXPECT_TRUE(Reach(a, "Example|Run"));

    a.SetInteger("Move", 3);
    EXPECT_TRUE(Reach(a, "Example|IdleJumpStart"));
    // OnGround is cleared only once the start state was seen, and set again only once the airborne
    // state was seen, which brings on the landing.
    a.SetBool("OnGround", false);
    a.SetInteger("Move", 0);
    EXPECT_TRUE(Reach(a, "Example|JumpIdle"));
    a.SetBool("OnGround", true);
    EXPECT_TRUE(Reach(a, "Example|IdleJumpEnd"));
    EXPECT_TRUE(Reach(a, "Example|IdleA"));

    a.SetInteger("Idle", 7);
    EXPECT_TRUE(Reach(a, "Example|ToSleep"));
    EXPECT_TRUE(Reach(a, "Example|Sleep"));
    a.SetInteger("Idle", 5);
    EXPECT_TRUE(Reach(a, "Example|IdleA"));
    EXPECT_TRUE(Reach(a, "Example|EatA"));

    a.SetInteger("Idle", -1);
    EXPECT_TRUE(Reach(a, "Example|Die"));
    a.Advance(2.0f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Example|Die")); // stays dead
    a.SetInteger("Idle", 0);
    a.SetTrigger("Revival");
    EXPECT_TRUE(Reach(a, "Example|Die-"));
    EXPECT_TRUE(Reach(a, "Example|IdleA"));
}

} // namespace

// Two player scenes on the core meadow (tests/content/game/land/herd), each
// driven by a committed input timeline: the player's Dilo spits twice at a
// wild Comp standing before it (the second press after the first spit's
// effect has ended: a request made while it plays waits for it), and the
// player's Olorotitan runs, stops and rears up while the jump button is held.
#include "engine/render/ParticleSystem.h"
#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "tests/game/creature/core/TimelineScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

class PlayerHerdTest : public primeval::testing::TimelineSceneTest {
protected:
    PlayerHerdTest() : TimelineSceneTest("land/herd") {}

    struct Run : primeval::testing::TimelineSceneRun {
        int spits = 0; // the spit effect starting
    };

    // Plays `scene` with its timeline for `seconds`; `watch` sees the player after each frame.
    template <class Watch>
    Run Play(const std::string& scene, double seconds, Watch&& watch) {
        PlayerFrame& player = StartScene<PlayerFrame>(scene, scene + ".jsonl");
        Run r;
        RunScene(player, seconds, r, [&](double) { watch(player, r); });
        return r;
    }
};

TEST_F(PlayerHerdTest, TheDiloSpitsOnceForEachPressOfTheSpitButton) {
    auto watch = [playing = false](PlayerFrame& p, Run& r) mutable {
        const bool now = static_cast<DiloMove&>(p).AttackParticle->IsPlaying();
        if (now && !playing) ++r.spits;
        playing = now;
    };
    const Run first = Play("DiloSpit", 10.0, watch);
    EXPECT_EQ(first.spits, 2) << States(first);
    EXPECT_EQ(first.states.count("Dilo|IdleAtk1") + first.states.count("Dilo|IdleAtk2"), 1u) << States(first);
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();

    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play("DiloSpit", 10.0, watch);
    EXPECT_EQ(second.hash, first.hash) << "the same timeline and seed give the same final world and saved keys";
}

TEST_F(PlayerHerdTest, TheOlorotitanRunsThenRearsWhileTheJumpButtonIsHeld) {
    float furthest = 0;
    auto watch = [&furthest](PlayerFrame& p, Run&) { furthest = std::max(furthest, p.Object().Position().z); };
    const Run first = Play("OlorotitanRear", 9.0, watch);
    EXPECT_EQ(first.states.count("Para|Run"), 1u) << States(first);
    EXPECT_EQ(first.states.count("Para|ToRise1") + first.states.count("Para|ToRise2"), 1u) << States(first);
    EXPECT_EQ(first.states.count("Para|Rise1Idle") + first.states.count("Para|Rise2Idle"), 1u) << States(first);
    EXPECT_GT(furthest, 95.0f) << "the run carried it north";
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();

    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play("OlorotitanRear", 9.0, watch);
    EXPECT_EQ(second.hash, first.hash);
}

} // namespace

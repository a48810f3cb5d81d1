// Two player scenes on the core meadow (tests/content/game/land/herd), each
// driven by a committed input timeline: the player's Dilo spits twice at a
// wild Comp standing before it (the second press after the first spit's
// effect has ended: a request made while it plays waits for it), and the
// player's Olorotitan runs, stops and rears up while the jump button is held.
#include "engine/render/ParticleSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "tests/game/creature/core/CoreScene.h"
#include "tests/game/creature/core/SceneRunRecord.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

class PlayerHerdTest : public primeval::testing::CoreSceneTest {
protected:
    void Configure(WorldSettings& s) override {
        CoreSceneTest::Configure(s);
        AddSceneContent(s, "land/herd");
    }

    struct Run {
        std::set<std::string> states;
        int spits = 0; // the spit effect starting
        std::size_t errors = 0;
        std::size_t hash = 0;
    };

    // Plays `scene` with its timeline for `seconds`; `watch` sees the player after each frame.
    template <class Watch>
    Run Play(const std::string& scene, double seconds, Watch&& watch) {
        World().Scenes().LoadNow(scene);
        InputTimeline::Load(World().ContentFolder() / "Timelines" / (scene + ".jsonl")).Play();
        auto* player = SceneObject::FindByName("Player")->GetComponent<PlayerFrame>();
        Run r;
        while (Time::GameTimeAsDouble() < seconds) {
            World().Step();
            r.states.insert(player->OnAnm.Name());
            watch(*player, r);
        }
        r.errors = Log::Count(LogLevel::Error);
        r.hash = primeval::testing::SceneRunHash(World());
        return r;
    }

    static std::string States(const Run& r) {
        std::string out;
        for (const std::string& s : r.states) out += s + " ";
        return out;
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

// The player's Ptera over the core's meadow, driven by a committed input
// timeline (tests/content/game/air/flight): it runs, stops and takes off with
// the jump button, flies ahead climbing with one pitch button and diving with
// the other, glides after the HUD's glide button is clicked, dives while
// gliding and lands.
#include "engine/core/math/Quaternion.h"
#include "engine/storage/PreferenceStore.h"
#include "game/creature/air/FlyerMoves.h"
#include "game/ui/game/UIMainScene.h"
#include "tests/game/creature/core/TimelineScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Simulated length of each run. The landing, idle and glide-off checks read the state at the end,
// so it has to outlast the touchdown.
constexpr double kSeconds = 11.0;

class PlayerFlightTest : public primeval::testing::TimelineSceneTest {
protected:
    PlayerFlightTest() : TimelineSceneTest("air/flight") {}

    // What the run showed.
    struct Run : primeval::testing::TimelineSceneRun {
        // The extremes start at 0, not at the first sample, so a run that never pitches up leaves
        // lowestPitch at 0 and misses its bound.
        float groundY = 0, highest = 0;
        float lowestPitch = 0, highestPitch = 0; // the body's pitch: below 0 climbing
        float drop = 0;                           // the height lost while gliding
        // glideAtEnd starts true so that its check fails unless Play overwrites it with the real
        // state.
        bool glided = false, glideSprite = false, glideAtEnd = true;
        Vector3 start, end;
        bool landed = false;
        std::string endState;
    };

    // Plays the timeline once: the callback gathers extremes and latches while the scene runs, and
    // the closing lines read what only the finished run can tell.
    Run Play() {
        PteraMove& ptera = StartScene<PteraMove>("Flight", "Flight.jsonl");
        UIMainScene& hub = *UIMainScene::Instance;
        Run r;
        r.start = ptera.Object().Position();
        float glideTop = 0;
        // Setting the variable to any value, even an empty one, turns the trace on.
        const bool trace = std::getenv("PRIMEVAL_FLIGHT_TRACE") != nullptr;
        double nextTrace = 0;
        RunScene(ptera, kSeconds, r, [&](double t) {
            const Vector3 p = ptera.Object().Position();
            r.highest = std::max(r.highest, p.y);
            r.lowestPitch = std::min(r.lowestPitch, ptera.pitch);
            r.highestPitch = std::max(r.highestPitch, ptera.pitch);
            if (hub.IsGliding() && !ptera.IsOnGround) {
                // The top is fixed at the first airborne gliding sample. With heights 40, 44, 12
                // the drop is 28, not 32, and a later glide is still measured from 40.
                if (!r.glided) glideTop = p.y;
                r.glided = true;
                r.drop = std::max(r.drop, glideTop - p.y);
            }
            r.glideSprite = r.glideSprite || hub.GlideImage->GetSprite() == hub.GlideSprites.at(1);
            if (trace && t >= nextTrace) {
                // Steps from the last due time rather than from t, so late samples don't add up: a
                // line due at 0.25 and printed at 0.26 leaves the next due at 0.50.
                nextTrace += 0.25;
                std::printf("%6.2f %-18s pos %7.2f %7.2f %7.2f ground %d lev %d pitch %6.1f glide %d move %d\n", t,
                            ptera.OnAnm.Name().c_str(), p.x, p.y, p.z, ptera.IsOnGround, ptera.IsOnLevitation,
                            ptera.pitch, hub.IsGliding(), ptera.anm->GetInteger("Move"));
            }
        });
        r.end = ptera.Object().Position();
        r.landed = ptera.IsOnGround;
        r.endState = ptera.OnAnm.Name();
        r.glideAtEnd = hub.IsGliding();
        return r;
    }
};

// Checks one run against the expected flight, then repeats it from a clean start and compares the
// two exactly.
TEST_F(PlayerFlightTest, TheTimelineRunsTakesOffClimbsDivesGlidesAndLandsTheSameWayEachRun) {
    const Run first = Play();
    // Asks only that each state was seen; the order is not checked here.
    for (const char* state : {"Ptera|Run", "Ptera|Takeoff", "Ptera|Flight", "Ptera|Flight2", "Ptera|Statio",
                              "Ptera|Glide", "Ptera|Landing", "Ptera|Walk"})
        EXPECT_EQ(first.states.count(state), 1u) << state;
    EXPECT_GT(first.highest, first.start.y + 30) << "it climbed well above the meadow";
    EXPECT_LT(first.lowestPitch, -50.0f) << "climbing pitched it up toward -67.5";
    EXPECT_GT(first.highestPitch, 60.0f) << "diving pitched it down toward 90";
    EXPECT_TRUE(first.glided) << "the HUD's glide button";
    EXPECT_TRUE(first.glideSprite) << "and its sprite showed it";
    EXPECT_GT(first.drop, 25.0f) << "it dived while gliding";
    EXPECT_TRUE(first.landed);
    EXPECT_EQ(first.endState, "Ptera|IdleA");
    EXPECT_FALSE(first.glideAtEnd) << "the stick ended the glide on the ground";
    // Both heights are set to 0, so only ground covered counts toward the 50.
    EXPECT_GT(Vector3::Distance(Vector3(first.start.x, 0, first.start.z), Vector3(first.end.x, 0, first.end.z)), 50.0f);
    EXPECT_NEAR(first.end.y, first.start.y, 2.0f) << "back on the meadow";
    EXPECT_EQ(first.warnings, 0u) << "a UI click or a timeline line went astray";
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();

    // The saved keys are cleared before the restart, since keys left by the first run would give
    // the second a different start and could change its hash.
    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play();
    EXPECT_EQ(second.hash, first.hash) << "the same timeline and seed give the same final world and saved keys";
    EXPECT_EQ(second.end, first.end);
}

} // namespace

#pragma once

#include "engine/audio/AudioRecorder.h"
#include "engine/scene/Objects.h"
#include "tests/game/creature/land/PlayerFrameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace primeval::testing {

// The normalised time of frame slot s (the frame clock counts fifteenths).
constexpr float Slot(int s) {
    return static_cast<float>(s) / 15.0f;
}

// Tables of dispatch cases over player-driven classes made by name: a case is
// a state, a normalised time and IsDead in; flags, lean, turn, cues and IsDead out.
class PlayerDispatchFixture : public PlayerFrameTest {
protected:
    // The class named `cls` in a graph of `states`.
    virtual PlayerFrame* MakeNamed(const std::string& cls, const std::vector<std::string>& states) = 0;

    // The forward force of one step with the stick at (x, y) in `state`.
    float StickForceZ(const char* cls, const char* state, float x, float y) {
        PlayerFrame* p = MakeNamed(cls, {state});
        Play(*p, state, 0.2f);
        Pending(*p);
        Step(*p, x, y);
        const float z = Pending(*p).acceleration.z;
        engine::DestroyImmediate(&p->Object());
        return z;
    }

    // The clips of `state` at `slot` over many draws, each step's plays joined by '+'.
    std::set<std::string> DrawnClips(const char* cls, const char* state, int slot, int draws = 40,
                                     bool onWater = false) {
        std::set<std::string> out;
        PlayerFrame* p = MakeNamed(cls, {state});
        p->IsOnWater = onWater;
        for (int i = 0; i < draws; ++i) {
            Play(*p, state, static_cast<float>(slot) / 15.0f);
            engine::AudioRecorder::Current().Clear();
            Step(*p);
            std::string joined;
            for (const engine::AudioPlay& play : engine::AudioRecorder::Current().Plays()) joined += (joined.empty() ? "" : "+") + play.clip;
            out.insert(joined);
        }
        engine::DestroyImmediate(&p->Object());
        return out;
    }

    struct Case {
        const char* cls;
        const char* state;
        float nt;
        bool dead;
        const char* flags; // R OnReset, C IsConstrained, A OnAttack, T OnTailAttack
        float roll;        // the lean of one step from roll 0 with spineX 10
        bool turns;        // the turn of Creature.Move toward normAng
        std::vector<std::string> cues; // "channel:clip", alternatives joined by '|'
        bool deadAfter;
        float angT = 0.1f;
        bool onWater = false; // floating at the surface
    };

    static std::string Flags(const Creature& c) {
        std::string s;
        if (c.OnReset) s += 'R';
        if (c.IsConstrained) s += 'C';
        if (c.OnAttack) s += 'A';
        if (c.OnTailAttack) s += 'T';
        return s;
    }
    static bool Matches(const std::string& expected, const std::string& played) {
        const std::string channel = expected.substr(0, 2);
        if (played.substr(0, 2) != channel) return false;
        std::stringstream alternatives(expected.substr(2));
        std::string clip;
        while (std::getline(alternatives, clip, '|'))
            if (played.substr(2) == clip) return true;
        return false;
    }

    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.cls) + " " + c.state + " at " + std::to_string(c.nt) +
                                     (c.dead ? " dead" : "");
            PlayerFrame* p = MakeNamed(c.cls, {c.state});
            p->Ang_T = c.angT;
            p->IsDead = c.dead;
            p->IsOnWater = c.onWater;
            p->spineX = 10;
            p->roll = 0;
            p->normAng = engine::Quaternion::Euler(0, 90, 0);
            Play(*p, c.state, c.nt);
            Played(*p);
            Step(*p);
            EXPECT_EQ(Flags(*p), c.flags) << what;
            // The posing that ends the step then eases the lean by Ang_T.
            EXPECT_NEAR(p->roll, c.roll * (1.0f - c.angT), 1e-4f) << what;
            EXPECT_EQ(p->Object().EulerAngles().y > 1.0f, c.turns) << what;
            const std::vector<std::string> played = Played(*p);
            EXPECT_EQ(played.size(), c.cues.size()) << what;
            for (std::size_t i = 0; i < played.size() && i < c.cues.size(); ++i)
                EXPECT_TRUE(Matches(c.cues[i], played[i])) << what << ": " << played[i] << " for " << c.cues[i];
            EXPECT_EQ(p->IsDead, c.deadAfter) << what;
            engine::DestroyImmediate(&p->Object());
        }
    }
};

} // namespace primeval::testing

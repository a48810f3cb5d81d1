// The player-driven swimmers: the stick force along the swim direction, the
// medium step by medium, the state dispatch with its "Swim" splash rule, the
// sprint dash and the reversing swimmer.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestMessageSender.h"
#include "tests/game/creature/water/SwimmerFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace engine;

namespace {

using Where = primeval::testing::SwimmerTest::Where;

// Drives swimmers through single fixed steps and checks how the stick, the medium and the clip's
// time become force, drag, pitch, sound and animator values. In most tests a table row builds a
// swimmer, Medium sets its flags, Play places the clip, Step runs and the results are read before
// the swimmer is destroyed. MoveVec shows what the swimmer worked out, and Pending shows what
// reached the body. The dash tests instead keep one swimmer over many steps, since its timer and
// armed message carry over. Buttons, sounds and random draws are recorded outside the swimmer, so
// tests clear or release them around the steps they measure.
class SwimmerFrameTest : public primeval::testing::SwimmerTest {
protected:
    // The step length is set after the base class has done its own set-up, so this value is the
    // one that holds. The dash test counts steps of 0.02 s and would get another number with any
    // other length.
    void SetUp() override {
        SwimmerTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
    }
    // The slot's clock position as a normalised time of the first pass.
    static float Slot(int slot) { return static_cast<float>(slot) / 15.0f; }
    // A button stays down until it is released, through however many steps follow, so a test that
    // holds one decides when the press ends.
    static void Hold(int button, bool down) {
        if (down)
            platform::controls::Controls::Current().ButtonDown(button);
        else
            platform::controls::Controls::Current().ButtonUp(button);
    }
};

// Player speed 20; the swim direction kDive = (0, -0.6, 0.8).
TEST_F(SwimmerFrameTest, TheStickPushesAlongTheSwimDirectionWithItsVerticalPartOnlyInOrOnWater) {
    // The direction has length 1 (0.36 + 0.64), so a speed of 20 gives (0, -12, 16).
    const Vector3 d = kDive;
    // Dropping the vertical part does not stretch the rest back to length 1: a stranded swimmer at
    // full stick gets 0.8 * 20 = 16 ahead, not 20.
    const Vector3 flat(0, 0, 0.8f);
    struct Case {
        const char* what;
        Where where;
        float x, y;
        Vector3 force;
    };
    // Below half stick the force is a fixed three tenths of the speed, 20 * 0.3 = 6, so 0.3 and
    // 0.49 give the same result. A full pull back gives half the speed in reverse, 10.
    const Case cases[] = {
        {"submerged, full ahead", Where::Submerged, 0, 1, d * 20},
        {"submerged, a light push is the slow force", Where::Submerged, 0, 0.3f, d * 6},
        {"submerged, just below half still slow", Where::Submerged, 0, 0.49f, d * 6},
        {"submerged, pulled back fully", Where::Submerged, 0, -1, d * -10},
        {"submerged, sideways deflection does not slow it", Where::Submerged, 1, 1, d * 20},
        {"at the surface the nose-down push dives", Where::Surface, 0, 1, d * 20},
        {"stranded: no vertical part, full strength", Where::Stranded, 0, 1, flat * 20},
        {"in the air: horizontal only, plain speed", Where::Air, 0, 0.3f, flat * 6},
    };
    for (const Case& c : cases) {
        MosaMove* m = MakeSwimmer<MosaMove>({"Mosa|Swim"});
        Medium(*m, c.where);
        // Empties what has gathered on the body so far, so that the reading after the step holds
        // that step's push alone.
        Pending(*m);
        Step(*m, c.x, c.y);
        ExpectNear(m->MoveVec, c.force, c.what);
        Vector3 pushed = Pending(*m).acceleration;
        // Gravity adds to the vertical part out of the water, so the expected value is put in its
        // place and only the horizontal parts are compared. The vertical push has already been
        // checked through MoveVec.
        if (c.where == Where::Surface || c.where == Where::Air) pushed.y = c.force.y; // gravity acts too
        ExpectNear(pushed, c.force, std::string(c.what) + ", as an acceleration");
        DestroyImmediate(&m->Object());
    }
}

TEST_F(SwimmerFrameTest, ALockStateOrAStickAtRestStopsHorizontalMotionAndKeepsTheSink) {
    struct Case {
        const char* what;
        // A row holds a way to make its swimmer, not the swimmer itself. The classes can differ,
        // and a body does not exist until its turn in the loop.
        std::function<SwimmerFrame*()> make;
        float y;
        bool stops;
    };
    // The lock rows hold the stick fully ahead, so the stop can only come from the state. The same
    // state name can lock one swimmer and not another: ToHide stops Came but not Arche.
    const Case cases[] = {
        {"stick at rest under water", [this] { return MakeSwimmer<MosaMove>({"Mosa|Swim"}); }, 0, true},
        {"Mosa|EatB locks with no row of its own", [this] { return MakeSwimmer<MosaMove>({"Mosa|EatB"}); }, 1, true},
        {"Leed|Eat locks", [this] { return MakeSwimmer<LeedMove>({"Leed|Eat"}); }, 1, true},
        {"Came|ToHide locks", [this] { return MakeSwimmer<CameMove>({"Came|ToHide"}); }, 1, true},
        {"Arche|ToHide does not", [this] { return MakeSwimmer<ArcheMove>({"Arche|ToHide"}); }, 1, false},
        {"Plesio|Sleep is not one of its locks", [this] { return MakeSwimmer<PlesioMove>({"Plesio|Sleep"}); }, 1, false},
    };
    for (const Case& c : cases) {
        SwimmerFrame* s = c.make();
        Medium(*s, Where::Submerged);
        // Each part is different from zero, so a stop that missed one axis or also took away the
        // sinking would show.
        s->body->SetVelocity(Vector3(3, -2, 5));
        Pending(*s);
        Step(*s, 0, c.y);
        if (c.stops) {
            // When the swimmer is stopped, MoveVec holds the velocity left to it, here the sink of
            // -2, and not a force.
            EXPECT_EQ(s->MoveVec, Vector3(0, -2, 0)) << c.what;
            EXPECT_EQ(s->body->Velocity(), Vector3(0, -2, 0)) << c.what;
        } else {
            ExpectNear(s->MoveVec, kDive * 20, c.what);
        }
        DestroyImmediate(&s->Object());
    }
}

// "Pitch" held at 1, Ang_T 0.1: the pitch follows a tenth of the way to +-90 where it follows at all.
TEST_F(SwimmerFrameTest, TheMediumStepByMediumLifeAndState) {
    struct Case {
        const char* what;
        std::function<SwimmerFrame*()> make;
        Where where;
        bool alive, inverted;
        float drag;
        // The two values show whether the step writes the parameter. A change from before to after
        // proves a write, while equal values, as for a Mosa at the surface, show that it was left
        // alone.
        bool onGroundBefore, onGroundAfter;
        float pitch;
        bool levitating, jumping, gravity;
    };
    // Shared by the rows that differ in medium, life or direction but not in creature or state.
    auto mosa = [this] { return static_cast<SwimmerFrame*>(MakeSwimmer<MosaMove>({"Mosa|Swim"})); };
    auto came = [this] { return static_cast<SwimmerFrame*>(MakeSwimmer<CameMove>({"Came|Swim"})); };
    // Where the pitch follows, it goes from 0 to 0.1 * 90 = 9, or to -9 for a Came reversed under
    // water. A 0 means the button had no effect.
    const Case cases[] = {
        {"submerged", mosa, Where::Submerged, true, false, 1, true, false, 9, true, false, false},
        {"stranded: the button does nothing", mosa, Where::Stranded, true, false, 4, false, true, 0, false, false, false},
        {"at the surface", mosa, Where::Surface, true, false, 0.75f, true, true, 9, false, true, true},
        {"in the air", mosa, Where::Air, true, false, 0.75f, false, false, 9, false, true, true},
        {"dead under water", mosa, Where::Submerged, false, false, 1, true, true, 0, false, false, false},
        {"Ichthy in the air", [this] { return MakeSwimmer<IchthyMove>({"Ichthy|Swim"}); }, Where::Air, true, false,
         0.5f, false, false, 9, false, true, true},
        {"Plesio in the air", [this] { return MakeSwimmer<PlesioMove>({"Plesio|Swim"}); }, Where::Air, true, false,
         1, false, false, 9, false, true, true},
        {"Leed in the air", [this] { return MakeSwimmer<LeedMove>({"Leed|Swim"}); }, Where::Air, true, false, 1,
         false, false, 9, false, true, true},
        {"Arche withdrawing under water", [this] { return MakeSwimmer<ArcheMove>({"Arche|ToHide"}); },
         Where::Submerged, true, false, 1, true, true, 0, false, false, false},
        {"Arche in the air", [this] { return MakeSwimmer<ArcheMove>({"Arche|Swim"}); }, Where::Air, true, false, 1,
         false, false, 9, false, true, true},
        {"Came reversed under water mirrors the pitch", came, Where::Submerged, true, true, 1, true, false, -9,
         true, false, false},
        {"Came reversed in the air does not", came, Where::Air, true, true, 0.5f, true, false, 9, false, true, true},
        {"Came dead under water still writes OnGround", came, Where::Submerged, false, false, 1, true, false, 0,
         false, false, false},
        {"Came withdrawing", [this] { return MakeSwimmer<CameMove>({"Came|ToHide"}); }, Where::Submerged, true,
         false, 1, true, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SwimmerFrame* s = c.make();
        Medium(*s, c.where);
        // A living swimmer keeps the health it was made with, and only the dead rows overwrite it.
        s->Health = c.alive ? s->Health : 0.0f;
        s->OnInvert = c.inverted;
        s->anm->SetBool(AnimatorParameters::OnGround, c.onGroundBefore);
        s->anm->SetFloat(AnimatorParameters::Pitch, 1.0f);
        // No row expects a drag of 3, so a match proves that the step set the value itself.
        s->body->SetDrag(3);
        Pending(*s);
        Step(*s);
        EXPECT_FLOAT_EQ(s->body->Drag(), c.drag) << c.what;
        EXPECT_FLOAT_EQ(s->body->AngularDrag(), c.drag) << c.what;
        EXPECT_EQ(s->anm->GetBool(AnimatorParameters::OnGround), c.onGroundAfter) << c.what;
        EXPECT_NEAR(s->pitch, c.pitch, 1e-4f) << c.what;
        EXPECT_EQ(s->IsOnLevitation, c.levitating) << c.what;
        EXPECT_EQ(s->OnJump, c.jumping) << c.what;
        // Only the direction of the vertical acceleration is checked, which is enough to tell
        // whether gravity acted. The stick is at rest, so it adds no downward push.
        EXPECT_EQ(Pending(*s).acceleration.y < 0.0f, c.gravity) << c.what;
        DestroyImmediate(&s->Object());
    }
}

// The frame clock 0..15 through "Mosa|SwimAtk": the row's cues on their
// slots, the "Swim" rule on every other slot.
TEST_F(SwimmerFrameTest, MosaSwimAttackCuesAndTheSwimRuleOnTheOtherSlots) {
    MosaMove* m = MakeSwimmer<MosaMove>({"Mosa|SwimAtk"});
    // The attack voice is drawn at random between two clips, so either one is accepted.
    const std::set<std::string> atk{"0:Mosa1", "0:Mosa2"};
    for (Where where : {Where::Surface, Where::Submerged}) {
        Medium(*m, where);
        // Slots 0 to 14 are the fifteen positions of one pass. Slot 15 would be time 1.0, the
        // start of the next pass.
        for (int slot = 0; slot <= 14; ++slot) {
            Play(*m, "Mosa|SwimAtk", Slot(slot));
            Step(*m);
            const std::vector<std::string> played = Played(*m);
            const std::string what = std::string(where == Where::Surface ? "surface" : "submerged") + " slot " +
                                     std::to_string(slot);
            EXPECT_TRUE(m->OnAttack) << what;
            // Holds for silent slots too: under water the swim rule plays nothing and still marks
            // the slot as done.
            EXPECT_EQ(m->lastframe, m->currframe) << what << ": every slot is used";
            // The voice and bite slots are tested before the splash, because there the row's own
            // cue replaces it even at the surface.
            if (slot == 2 || slot == 9) {
                ASSERT_EQ(played.size(), 1u) << what;
                EXPECT_TRUE(atk.count(played[0])) << what << ": " << played[0];
            } else if (slot == 3 || slot == 8) {
                EXPECT_EQ(played, std::vector<std::string>{"1:Bite"}) << what;
            } else if (where == Where::Surface) {
                EXPECT_EQ(played, std::vector<std::string>{"1:Waterflush"}) << what;
            } else {
                EXPECT_TRUE(played.empty()) << what;
            }
        }
    }
}

// A cue with a choice of voices draws the voice first, then the channel's
// pitch: the seeded sequence depends on that order.
TEST_F(SwimmerFrameTest, AVoiceCueDrawsItsClipBeforeItsPitch) {
    struct Case {
        const char* what;
        std::function<SwimmerFrame*()> make;
        const char* state;
        int slot;
        // Also the upper bound of the whole-number draw, which is how the test finds the voice
        // among the step's other draws.
        int voices;
        float pitchMin, pitchMax;
    };
    const Case cases[] = {
        {"Mosa Atk", [this] { return MakeSwimmer<MosaMove>({"Mosa|SwimAtk"}); }, "Mosa|SwimAtk", 2, 2, 1.0f, 1.5f},
        {"Plesio Growl", [this] { return MakeSwimmer<PlesioMove>({"Plesio|SwimGrowl"}); }, "Plesio|SwimGrowl", 3, 3,
         0.5f, 0.75f},
        {"Mega Growl", [this] { return MakeSwimmer<MegaMove>({"Mosa|SwimGrowl"}); }, "Mosa|SwimGrowl", 2, 2, 1.0f,
         1.5f},
    };
    for (const Case& c : cases) {
        SwimmerFrame* s = c.make();
        Medium(*s, Where::Submerged);
        Play(*s, c.state, Slot(c.slot));
        // Recording starts after the swimmer is made and its clip placed, so draws made during
        // set-up cannot be taken for the voice.
        Random::ClearDraws();
        Random::StartRecording();
        Step(*s);
        Random::StopRecording();
        const std::vector<Random::Draw> draws = Random::Draws();
        std::size_t i = 0;
        while (i < draws.size() && !(draws[i].kind == Random::Draw::Int && draws[i].hi == c.voices)) ++i;
        // If no voice was drawn, the search stops at the end of the list and this fails. It must
        // come before the lines that read entries i and i + 1.
        ASSERT_LT(i + 1, draws.size()) << c.what << ": the voice is drawn, then something else";
        EXPECT_EQ(draws[i].lo, 0.0) << c.what;
        EXPECT_EQ(draws[i + 1].kind, Random::Draw::Float) << c.what << ": the pitch follows the voice";
        EXPECT_FLOAT_EQ(static_cast<float>(draws[i + 1].lo), c.pitchMin) << c.what;
        EXPECT_FLOAT_EQ(static_cast<float>(draws[i + 1].hi), c.pitchMax) << c.what;
        EXPECT_EQ(Played(*s).size(), 1u) << c.what;
        // Starts just after the voice, so a second draw with the same bounds anywhere later in the
        // step is caught.
        for (std::size_t j = i + 1; j < draws.size(); ++j)
            EXPECT_FALSE(draws[j].kind == Random::Draw::Int && draws[j].hi == c.voices)
                << c.what << ": the voice is drawn once";
        Random::ClearDraws();
        DestroyImmediate(&s->Object());
    }
}

TEST_F(SwimmerFrameTest, TheSwimCuePicksItsSplashByPlaceAndUsesTheSlotWhenSilent) {
    struct Case {
        const char* what;
        std::function<SwimmerFrame*()> make;
        const char* state;
        Where where;
        const char* clip; // nullptr: silent
        float volume;
    };
    auto mosa = [this] { return static_cast<SwimmerFrame*>(MakeSwimmer<MosaMove>({"Mosa|Swim"})); };
    // In the shallows the swimmer is on the water and on the ground at once, and the splash then
    // depends on the creature: large for Mosa, medium for Arche and small for Heli.
    const Case cases[] = {
        {"at the surface", mosa, "Mosa|Swim", Where::Surface, "Waterflush", 0.1f},
        {"at the surface in the shallows", mosa, "Mosa|Swim", Where::ShallowSurface, "Largesplash", 0.1f},
        {"stranded", mosa, "Mosa|Swim", Where::Stranded, "Slip", 0.1f},
        {"submerged", mosa, "Mosa|Swim", Where::Submerged, nullptr, 0},
        {"in the air", mosa, "Mosa|Swim", Where::Air, nullptr, 0},
        {"Heli in the shallows", [this] { return MakeSwimmer<HeliMove>({"Heli|Swim"}); }, "Heli|Swim",
         Where::ShallowSurface, "Smallsplash", 0.1f},
        {"Arche walking on land", [this] { return MakeSwimmer<ArcheMove>({"Arche|Walk"}); }, "Arche|Walk",
         Where::Stranded, "Slip", 0.25f},
        {"Arche in the shallows", [this] { return MakeSwimmer<ArcheMove>({"Arche|Walk"}); }, "Arche|Walk",
         Where::ShallowSurface, "Medsplash", 0.25f},
        {"Came at the surface", [this] { return MakeSwimmer<CameMove>({"Came|Swim"}); }, "Came|Swim",
         Where::Surface, "Waterflush", 0.1f},
        {"Came stranded", [this] { return MakeSwimmer<CameMove>({"Came|SwimFast"}); }, "Came|SwimFast",
         Where::Stranded, "Bigstep", 0.5f},
    };
    for (const Case& c : cases) {
        SwimmerFrame* s = c.make();
        Medium(*s, c.where);
        // The slots the rows offer "Swim" on: 7 for the walk, 5 otherwise (the current slot included).
        const int slot = std::string(c.state) == "Arche|Walk" ? 7 : 5;
        Play(*s, c.state, Slot(slot));
        // Cleared after the clip is placed, so that what is recorded from here on comes from the
        // step.
        AudioRecorder::Current().Clear();
        Step(*s);
        // A copy, because the recorder is emptied again before the next row.
        const std::vector<AudioPlay> plays(AudioRecorder::Current().Plays().begin(), AudioRecorder::Current().Plays().end());
        // Checked for the silent rows too: a swimmer that makes no splash in the air has still
        // used up its slot.
        EXPECT_EQ(s->lastframe, static_cast<float>(slot)) << c.what << ": the slot is used";
        if (!c.clip) {
            EXPECT_TRUE(plays.empty()) << c.what;
        } else {
            ASSERT_EQ(plays.size(), 1u) << c.what;
            EXPECT_EQ(plays[0].clip, c.clip) << c.what;
            // Comparing the source itself proves the channel, which the clip's name alone cannot
            // do.
            EXPECT_EQ(plays[0].source.Get(), s->source[1].Get()) << c.what << ": the body channel";
            EXPECT_FLOAT_EQ(plays[0].volume, c.volume) << c.what;
        }
        AudioRecorder::Current().Clear();
        DestroyImmediate(&s->Object());
    }
}

// Body forward is +z; on the ground the drag is 4, so a push of F accelerates by F (pose speed 1).
TEST_F(SwimmerFrameTest, StrandedSwimmersFlopForwardAndPlesioOnlyInItsFirstPassWindow) {
    struct Case {
        const char* what;
        std::function<SwimmerFrame*()> make;
        const char* state;
        float nt;
        float push;
    };
    // Plesio's rows walk across its window: 0.3 is too early, 0.5 is inside and 0.91 is too late.
    // 1.5 is halfway through the second pass and gives nothing, so the window is measured on the
    // total time and not on the time within a pass.
    const Case cases[] = {
        {"Mosa", [this] { return MakeSwimmer<MosaMove>({"Mosa|OnGround"}); }, "Mosa|OnGround", 0.1f, 60},
        {"Ichthy", [this] { return MakeSwimmer<IchthyMove>({"Ichthy|OnGround"}); }, "Ichthy|OnGround", 0.1f, 32},
        {"Dunk", [this] { return MakeSwimmer<DunkMove>({"Dunk|OnGround"}); }, "Dunk|OnGround", 0.1f, 32},
        {"Leed", [this] { return MakeSwimmer<LeedMove>({"Leed|OnGround"}); }, "Leed|OnGround", 0.1f, 60},
        {"Heli is not pushed", [this] { return MakeSwimmer<HeliMove>({"Heli|OnGround"}); }, "Heli|OnGround", 0.1f, 0},
        {"Plesio inside its window", [this] { return MakeSwimmer<PlesioMove>({"Plesio|OnGround"}); },
         "Plesio|OnGround", 0.5f, 60},
        {"Plesio before it", [this] { return MakeSwimmer<PlesioMove>({"Plesio|OnGround"}); }, "Plesio|OnGround",
         0.3f, 0},
        // The stored times nearest the bounds: 0.4f lies above 0.4, 0.9f below 0.9.
        {"Plesio at the float nearest 0.4", [this] { return MakeSwimmer<PlesioMove>({"Plesio|OnGround"}); },
         "Plesio|OnGround", 0.4f, 60},
        {"Plesio at the float nearest 0.9", [this] { return MakeSwimmer<PlesioMove>({"Plesio|OnGround"}); },
         "Plesio|OnGround", 0.9f, 60},
        {"Plesio just past it", [this] { return MakeSwimmer<PlesioMove>({"Plesio|OnGround"}); }, "Plesio|OnGround",
         0.91f, 0},
        {"Plesio in a later pass", [this] { return MakeSwimmer<PlesioMove>({"Plesio|OnGround"}); },
         "Plesio|OnGround", 1.5f, 0},
        {"Came, its pose eased to rest", [this] { return MakeSwimmer<CameMove>({"Came|OnGround"}); }, "Came|OnGround",
         0.1f, 40},
    };
    for (const Case& c : cases) {
        SwimmerFrame* s = c.make();
        Medium(*s, Where::Stranded);
        Play(*s, c.state, c.nt);
        Pending(*s);
        Step(*s);
        Vector3 pushed = Pending(*s).acceleration;
        // The whole vector is compared, so a stranded swimmer must also show no sideways push and
        // no gravity.
        ExpectNear(pushed, Vector3(0, 0, c.push), c.what);
        DestroyImmediate(&s->Object());
    }
    PlesioMove* p = MakeSwimmer<PlesioMove>({"Plesio|OnGround"});
    Medium(*p, Where::Stranded);
    // Time 1 + 5 / 15 is slot 5 of the second pass. The sound clock starts again with each pass,
    // while the push does not.
    Play(*p, "Plesio|OnGround", 1.0f + Slot(5));
    Step(*p);
    EXPECT_EQ(Played(*p), std::vector<std::string>{"1:Slip"}) << "its splashes sound in every pass";
}

TEST_F(SwimmerFrameTest, DyingOffersDieOnceAndTheGetUpClearsIt) {
    MosaMove* m = MakeSwimmer<MosaMove>({"Mosa|Die", "Mosa|Die-"});
    Medium(*m, Where::Submerged);
    m->Health = 0;
    Play(*m, "Mosa|Die", Slot(2));
    Step(*m);
    // Kept in a variable because the clips are needed three times: for the count, for the check
    // and for the failure message.
    const std::vector<std::string> played = Played(*m);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0] == "0:Mosa3" || played[0] == "0:Mosa4") << played[0];
    EXPECT_TRUE(m->IsDead);
    // The same state and slot again, now with IsDead set by the first step, so the death voice
    // must not sound a second time.
    Play(*m, "Mosa|Die", Slot(2));
    Step(*m);
    EXPECT_TRUE(Played(*m).empty()) << "not offered again once dead";
    EXPECT_TRUE(m->OnReset);

    CameMove* c = MakeSwimmer<CameMove>({"Came|Die-"});
    // Both flags are set by hand to put the Came in the state of a reversed, dead swimmer. Its
    // health is left alone, so the get-up clip can bring it back.
    c->IsDead = true;
    c->OnInvert = true;
    Play(*c, "Came|Die-", Slot(1));
    Step(*c);
    EXPECT_FALSE(c->IsDead);
    EXPECT_FALSE(c->OnInvert) << "the reversed swimmer gets up facing ahead";
    ASSERT_EQ(Played(*c).size(), 1u);
}

// Submerged, drag 1 and CanSwim: a push of 60 through Move accelerates by 60 / 4.
TEST_F(SwimmerFrameTest, CameJetsEarlyInItsFirstIdlePassAlongItsSwimDirectionOrAgainstItReversed) {
    struct Case {
        const char* what;
        bool inverted;
        Where where;
        float nt;
        Vector3 push;
    };
    // A push of 60 becomes 15 along the swim direction, and reversing flips its sign. Time 1.2 is
    // 0.2 into the second pass and gives nothing, so the jet fires once and not in every loop of
    // the clip.
    const Case cases[] = {
        {"ahead, nt 0.2", false, Where::Submerged, 0.2f, kDive * 15},
        {"reversed, nt 0.2", true, Where::Submerged, 0.2f, kDive * -15},
        {"reversed, nt 0.4", true, Where::Submerged, 0.4f, Vector3::Zero()},
        {"out of the water", false, Where::Stranded, 0.2f, Vector3::Zero()},
        {"in a later pass", false, Where::Submerged, 1.2f, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        CameMove* came = MakeSwimmer<CameMove>({"Came|IdleC"});
        // The push is divided by 4 for a swimming body, so the expected 15 depends on this flag.
        came->CanSwim = true;
        Medium(*came, c.where);
        came->OnInvert = c.inverted;
        Play(*came, "Came|IdleC", c.nt);
        Pending(*came);
        Step(*came);
        ExpectNear(Pending(*came).acceleration, c.push, c.what);
        DestroyImmediate(&came->Object());
    }
    // Its cues sound inside the jet's window and after it (at the surface, where "Swim" splashes).
    CameMove* came = MakeSwimmer<CameMove>({"Came|IdleC"});
    Medium(*came, Where::Surface);
    // Slot 5 is time 0.33, before the jet has ended, and slot 10 is 0.67, well after it. The jet
    // must not swallow the cue in the first case.
    for (int slot : {5, 10}) {
        Play(*came, "Came|IdleC", Slot(slot));
        Step(*came);
        EXPECT_EQ(Played(*came).size(), 1u) << "slot " << slot;
    }
}

TEST_F(SwimmerFrameTest, CameReversesByBehaviourUnderAIMirrorsItsSpineAndSwingsItsRoot) {
    // "Battle2" is here beside "Battle" to show that the whole name has to match, and the empty
    // name gives no reversal.
    const std::pair<const char*, bool> behaviours[] = {{"Hunt", true},    {"ToHunt", true},  {"Food", true},
                                                       {"ToFood", true},  {"Battle", true},  {"Battle2", false},
                                                       {"ToFlee", false}, {"Player", false}, {"", false}};
    for (const auto& [b, reversed] : behaviours) EXPECT_EQ(CameMove::ReversesFor(b), reversed) << b;

    CameMove* ai = MakeSwimmer<CameMove>({"Came|Swim"});
    ai->UseAI = true;
    ai->OnInvert = true;
    Medium(*ai, Where::Submerged);
    Step(*ai);
    // The expected value is worked out from the behaviour as it stands after the step, so the
    // check holds whichever behaviour the step leaves behind.
    EXPECT_EQ(ai->OnInvert, CameMove::ReversesFor(ai->behavior)) << "set from the AI's behaviour " << ai->behavior;

    CameMove* c = MakeSwimmer<CameMove>({"Came|Swim"});
    Medium(*c, Where::Submerged);
    c->OnInvert = true;
    c->spineY = 10;
    c->OnInvert = false;
    Step(*c);
    // The bend of the unreversed step is kept for comparison. The second step must start from the
    // same 10, or the two results would differ by more than their sign.
    const float forward = c->spineY;
    c->spineY = 10;
    c->OnInvert = true;
    Step(*c);
    EXPECT_NEAR(c->spineY, -forward, 1e-4f) << "the same bend, mirrored after RotateBone";

    // The half-turn eases by Ang_T per rendered frame and turns Root about the
    // world vertical through the creature's position.
    c->reverse = 0;
    // Pitch and roll are zeroed so that the turn measured on Root is the reversal alone.
    c->pitch = 0;
    c->roll = 0;
    SceneObject& root = **c->BoneField("Root");
    // With Root at the creature's own position, turning in place and swinging round the creature
    // would look the same. One unit to the side separates them.
    root.SetLocalPosition(Vector3(1, 0, 0));
    root.SetLocalRotation(Quaternion::Identity());
    c->IsActive = true;
    c->LateUpdate();
    // One frame covers a tenth of the half-turn, 0.1 * 180 = 18 degrees.
    EXPECT_NEAR(c->reverse, 18.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(root.Rotation(), Quaternion::Euler(0, 18, 0)), 0.0f, 0.05f);
    const Vector3 offset = root.Position() - c->Object().Position();
    // The offset (1, 0, 0) turned by 18 degrees is about (0.951, 0, -0.309), still one unit from
    // the creature.
    ExpectNear(offset, Quaternion::Euler(0, 18, 0) * Vector3(1, 0, 0), "Root swings about the creature's position");
}

// ---------------------------------------------------------------- the dash

class MegaDashTest : public SwimmerFrameTest {
protected:
    // Mega's clips carry the "Mosa|" prefix. The body is marked able to swim and submerged, so a
    // test for any other case has to change that itself.
    MegaMove* MakeMega(const std::vector<std::string>& states = {"Mosa|Swim", "Mosa|EatA"}) {
        MegaMove* m = MakeSwimmer<MegaMove>(states);
        m->CanSwim = true;
        Medium(*m, Where::Submerged);
        return m;
    }
    // Releases the dash button even when a failed assertion has ended the test early, so the press
    // is not left behind.
    void TearDown() override {
        Hold(10, false);
        SwimmerFrameTest::TearDown();
    }
};

TEST_F(MegaDashTest, TheStartStepWritesNothingThenEveryStepPushesFourTimesThePlayerSpeed) {
    MegaMove* m = MakeMega();
    // 7 is a value the dash does not write in these tests (they see 0, 1 and 2), so finding it
    // afterwards shows that the start step left the parameter alone.
    m->anm->SetInteger(AnimatorParameters::Move, 7);
    Hold(10, true);
    Step(*m, 0, 1);
    EXPECT_TRUE(m->Sprint);
    EXPECT_FLOAT_EQ(m->SprintTime, 0);
    EXPECT_TRUE(m->CanSendMessage);
    EXPECT_EQ(m->anm->GetInteger(AnimatorParameters::Move), 7) << "no animator write and no input in the start step";

    // The dash goes on after the button is released, because its timer and not the press keeps it
    // running.
    Hold(10, false);
    struct Case {
        const char* what;
        Where where;
        const char* state;
        float x, y;
    };
    // Each row expects the same push, four times 20 along the swim direction, or (0, -48, 64). The
    // stick, a lock state and the medium, all of which change an ordinary push, must make no
    // difference.
    const Case cases[] = {
        {"stick at rest", Where::Submerged, "Mosa|Swim", 0, 0},
        {"stick pulled back", Where::Submerged, "Mosa|Swim", 0, -1},
        {"in a lock state", Where::Submerged, "Mosa|EatA", 0, 1},
        {"stranded, the vertical part kept", Where::Stranded, "Mosa|Swim", 0, 1},
        {"in the air", Where::Air, "Mosa|Swim", 0, 0},
    };
    // One Mega dashes through all the rows. Five steps of 0.02 s take 0.1 s, far less than the
    // dash lasts, so it cannot end partway through the table.
    for (const Case& c : cases) {
        Medium(*m, c.where);
        Play(*m, c.state, 0.5f);
        Pending(*m);
        Step(*m, c.x, c.y);
        ExpectNear(m->MoveVec, kDive * 80, c.what);
        Vector3 pushed = Pending(*m).acceleration;
        if (c.where == Where::Air) pushed.y = m->MoveVec.y; // gravity too
        ExpectNear(pushed, kDive * 80, std::string(c.what) + ", as an acceleration");
        EXPECT_TRUE(m->anm->GetBool(AnimatorParameters::Attack)) << c.what;
        EXPECT_EQ(m->anm->GetInteger(AnimatorParameters::Move), 2) << c.what;
    }
    // Still the same dash, with only the ability to swim taken away.
    m->CanSwim = false;
    Step(*m);
    EXPECT_EQ(m->anm->GetInteger(AnimatorParameters::Move), 1) << "a body that cannot swim dashes with Move 1";
}

TEST_F(MegaDashTest, ADashLastsTwoSecondsAndItsEndingStepDoesNothingElse) {
    MegaMove* m = MakeMega();
    Hold(10, true);
    Step(*m); // starts
    int steps = 1;
    // The limit of 200 stops the loop if the dash fails to end, and the count check then reports
    // it.
    while (m->Sprint && steps < 200) {
        // The bend and the velocity are set again before each step because the test does not know
        // in advance which step will be the last. Whatever that step touches will show after the
        // loop.
        m->spineX = 5;
        m->body->SetVelocity(Vector3(1, 2, 3));
        Pending(*m);
        Step(*m, 0, 0);
        ++steps;
    }
    // The float timer: 100 steps of 0.02 add up to 1.9999989, so the 101st after the start reaches 2.
    EXPECT_EQ(steps, 102) << "the start step, then the timer's steps up to 2";
    EXPECT_FALSE(m->anm->GetBool(AnimatorParameters::Attack));
    EXPECT_EQ(m->anm->GetInteger(AnimatorParameters::Move), 0);
    EXPECT_EQ(Pending(*m).acceleration, Vector3::Zero()) << "no force in the ending step";
    EXPECT_EQ(m->body->Velocity(), Vector3(1, 2, 3)) << "no stick stop either";
    EXPECT_FLOAT_EQ(m->spineX, 5) << "and no RotateBone";
    // The button has been down since the start, yet the ending step did not begin a new dash. That
    // takes one more step.
    Step(*m);
    EXPECT_TRUE(m->Sprint) << "the button still held starts the next dash on the next step";

    MegaMove* ai = MakeMega();
    // The button is still down here, so the AI's lack of a dash is not for want of a press.
    ai->UseAI = true;
    Step(*ai);
    EXPECT_FALSE(ai->Sprint) << "the AI does not read the button";
}

TEST_F(MegaDashTest, ALeapTenAboveTheWaterLineSendsTheQuestMessageOncePerDash) {
    MegaMove* m = MakeMega();
    auto* sender = m->Object().AddComponent<platform::quests::QuestMessageSender>();
    sender->messagesToSend.push_back({"Leap", "Mega", {}});
    int heard = 0;
    // The listener writes to a local variable, so it has to be removed before this test returns.
    platform::quests::MessageSystem::AddListener(this, "Leap", "", [&](const platform::quests::MessageArgs&) { ++heard; });
    const float y = m->Object().Position().y;

    Hold(10, true);
    Step(*m);
    Hold(10, false);
    m->waterY = y - 9.5f;
    Medium(*m, Where::Air);
    Step(*m);
    EXPECT_EQ(heard, 0) << "below 10 above the water line";
    EXPECT_TRUE(m->CanSendMessage);
    // With the button at 1, a pitch that followed it would go from 12 to 19.8 in one step, so an
    // unchanged 12 proves that it is held.
    m->pitch = 12;
    m->anm->SetFloat(AnimatorParameters::Pitch, 1);
    // At exactly 10 above the water line the leap counts.
    m->waterY = y - 10.0f;
    Step(*m);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(m->CanSendMessage);
    EXPECT_FLOAT_EQ(m->pitch, 12) << "the pitch is held through the leap";
    Step(*m);
    EXPECT_EQ(heard, 1) << "a second leap in the same dash sends nothing";

    while (m->Sprint) Step(*m);
    // The water line and the medium are still those of the leap. The first step starts the new
    // dash and arms the message again, and the second one sends it.
    Hold(10, true);
    Step(*m);
    Step(*m);
    EXPECT_EQ(heard, 2) << "the next dash is armed again";
    platform::quests::MessageSystem::RemoveAllListeners(this);

    MegaMove* bare = MakeMega();
    Hold(10, true);
    Step(*bare);
    Medium(*bare, Where::Air);
    // Twice the height a leap needs, so the missing component is the one thing that can keep the
    // message from going out.
    bare->waterY = bare->Object().Position().y - 20.0f;
    Step(*bare);
    EXPECT_FALSE(bare->CanSendMessage) << "without a message component the leap is spent all the same";
}

TEST_F(MegaDashTest, ItsFieldsSitBetweenTheCameraRigAndTheTurnTarget) {
    MegaMove* m = MakeMega();
    std::vector<std::string> names;
    // Lists the fields that the class itself declares, in the order its type information gives
    // them.
    for (const auto& f : m->GetType().OwnFields()) names.push_back(f->Name());
    const auto at = std::find(names.begin(), names.end(), "freeLookCam");
    ASSERT_NE(at, names.end());
    // Five neighbouring names are compared as a block, so a field added between them or moved out
    // of place fails the test.
    EXPECT_EQ(std::vector<std::string>(at, at + 5),
              (std::vector<std::string>{"freeLookCam", "Sprint", "SprintTime", "CanSendMessage", "targetEuler"}));
    EXPECT_EQ(names.front(), "Root");
}

TEST_F(SwimmerFrameTest, AMissingThrustBoneEndsTheStepWithTheMissingReferenceError) {
    LeedMove* l = MakeSwimmer<LeedMove>({"Leed|Swim"});
    // Removed only after the swimmer is complete, since MakeSwimmer turns this bone itself to aim
    // the thrust.
    l->Root = nullptr;
    EXPECT_THROW(l->FixedUpdate(), MissingReferenceError);
    // The pose step is checked separately, with the swimmer active, so the missing bone must end
    // it as well as the fixed step.
    l->IsActive = true;
    EXPECT_THROW(l->LateUpdate(), MissingReferenceError);
}

} // namespace

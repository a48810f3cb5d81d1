/*
 * Checks a keyframed curve in three steps: evaluating it between and beyond its keys, editing its
 * keys, and reading and writing them as JSON. Evaluation works on the pair of keys around a time,
 * so the editing and loading tests pin the ascending time order it relies on. Keyframe takes time,
 * value, in tangent and out tangent, in that order.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/core/Error.h"
#include "engine/scene/LoadContext.h"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

TEST(AnimationCurveTest, HermiteSegmentsWithClampedEnds) {
    // The tween kit's default: a straight line from (0, 0) to (1, 1) through its tangents.
    const AnimationCurve line({Keyframe(0, 0, 0, 1), Keyframe(1, 1, 1, 0)});
    struct Case {
        float t;
        float expected;
    };
    for (Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{0.5f, 0.5f},
                   Case{1.0f, 1.0f}, Case{3.0f, 1.0f}})
        EXPECT_NEAR(line.Evaluate(c.t), c.expected, 1e-6f) << c.t;

    // Flat tangents ease in and out: smoothstep 3s^2 - 2s^3 over [0, 2] from 1 to 3.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 1, 2, 3);
    // A quarter of the way along, s = 0.25: 1 + 2 * (0.1875 - 0.03125) = 1.3125.
    EXPECT_NEAR(ease.Evaluate(0.5f), 1.0f + 2.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-6f);
    EXPECT_NEAR(ease.Evaluate(1.0f), 2.0f, 1e-6f);

    // Tangents are slopes per unit of time, so they scale with the segment's length.
    const AnimationCurve steep({Keyframe(0, 0, 0, 2), Keyframe(2, 0, 0, 0)});
    EXPECT_NEAR(steep.Evaluate(1.0f), 0.125f * 2 * 2, 1e-6f); // h10(0.5) = 0.125, times dt 2, times slope 2

    // An infinite tangent makes the segment a step: it holds the left key's 5 until the time of
    // the next key, which already gives 7.
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve step({Keyframe(0, 5, 0, inf), Keyframe(1, 7, 0, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 5.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 7.0f);

    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe(2, 4)}).Evaluate(-10.0f), 4.0f);
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 6), -1); // one key per time
    // The keys stand at 0, 0.5 and 1; moving the first to 2 puts it last, so its index changes and
    // indices held from before are stale.
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 20)), 2);
    EXPECT_EQ(c[0].time, 0.5f);
    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 2);
}

TEST(AnimationCurveTest, LoadsEveryKeyForm) {
    LoadContext ctx("Templates/Tween.json");
    AnimationCurve c;
    // The keys come out of order on purpose, and tangents left out load as 0.
    FieldTraits<AnimationCurve>::Load(
        c, nlohmann::json::parse(R"([[1, 2], [0, 0, 0, 1], {"time": 2, "value": 4, "inTangent": 1}])"), ctx);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c[0], Keyframe(0, 0, 0, 1));
    EXPECT_EQ(c[2], Keyframe(2, 4, 1, 0));
    // Saving writes the four-number form, whichever form a key was loaded from.
    EXPECT_EQ(FieldTraits<AnimationCurve>::Save(c).dump(),
              "[[0.0,0.0,0.0,1.0],[1.0,2.0,0.0,0.0],[2.0,4.0,1.0,0.0]]");
    // Three numbers fit neither array form, and a misspelt field is an error instead of being
    // ignored.
    EXPECT_THROW(FieldTraits<AnimationCurve>::Load(c, nlohmann::json::parse("[[1, 2, 3]]"), ctx),
                 ContentError);
    EXPECT_THROW(FieldTraits<AnimationCurve>::Load(c, nlohmann::json::parse(R"([{"tim": 1}])"), ctx),
                 ContentError);
}

} // namespace

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/ui/tween/XGradient.h"
#include "game/ui/tween/XTweenAlpha.h"
#include "game/ui/tween/XTweenBlink.h"
#include "game/ui/tween/XTweenColor.h"
#include "game/ui/tween/XTweenFOV.h"
#include "game/ui/tween/XTweenPosition.h"
#include "game/ui/tween/XTweenRotation.h"
#include "game/ui/tween/XTweenScale.h"
#include "game/ui/tween/XTweenTransform.h"
#include "game/ui/tween/XTweenTransformCamera.h"
#include "game/ui/tween/XTweenWidth.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class XTweenerTest : public primeval::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // An element with a width tween from 0 to 100 added enabled (its start runs on the next frame).
    XTweenWidth* WidthTween(XTweener::Style style, float duration, float startDelay = 0.0f) {
        SceneObject* o = MakeImage(canvas, "Bar", {0, 0}, {50, 10});
        auto* tween = o->AddComponent<XTweenWidth>();
        tween->from = 0;
        tween->to = 100;
        tween->playStyle = style;
        tween->duration = duration;
        tween->startDelay = startDelay;
        return tween;
    }
    SceneObject* canvas = nullptr;
};

// The timer after each frame, for each play style and clock.
TEST_F(XTweenerTest, TimerFollowsThePlayStyleOnUnscaledTimeWithAFifthOfASecondAtMostPerFrame) {
    using S = XTweener::Style;
    struct Case {
        const char* name;
        S style;
        float duration;
        double frame;
        float timeScale;
        bool ignoreTimescale;
        float startDelay;
        std::vector<float> timers;
        bool enabledAtEnd;
    };
    const Case cases[] = {
        // Once ends at the duration and disables itself; later frames leave it there.
        {"once", S::Once, 0.5f, 0.125, 1, true, 0, {0.125f, 0.25f, 0.375f, 0.5f, 0.5f}, false},
        // The game clock's scale does not enter while the time scale is ignored.
        {"once paused clock", S::Once, 0.5f, 0.125, 0, true, 0, {0.125f, 0.25f, 0.375f, 0.5f}, false},
        // Frames of .3 s advance it by .2 s; at the end of a loop the overshoot is dropped.
        {"loop", S::Loop, 0.5f, 0.3, 1, true, 0, {0.2f, 0.4f, 0.0f, 0.2f}, true},
        // At the far end it turns back .01 s before the end; below 0 the overshoot is a delay.
        {"ping-pong",
         S::PingPong,
         0.5f,
         0.125,
         1,
         true,
         0,
         {0.125f, 0.25f, 0.375f, 0.49f, 0.365f, 0.24f, 0.115f, -0.01f, 0.115f, 0.24f},
         true},
        // A 1 s frame moves it by .2 s only.
        {"long frame", S::Once, 1.0f, 1.0, 1, true, 0, {0.2f, 0.4f}, true},
        // Bound to the clock: halted below a time scale of 1, moving at 1 and above.
        {"halted at 0", S::Once, 1.0f, 0.125, 0, false, 0, {0, 0}, true},
        {"halted at .5", S::Once, 1.0f, 0.125, 0.5f, false, 0, {0, 0}, true},
        {"runs at 2", S::Once, 1.0f, 0.125, 2, false, 0, {0.125f, 0.25f}, true},
        // A negative delay on a tween not played backward becomes 2 s at start.
        {"negative delay", S::Once, 1.0f, 0.2, 1, true, -2, {-1.8f, -1.6f}, true},
    };
    for (const Case& c : cases) {
        World().SetFrameTime(c.frame);
        Time::SetTimeScale(c.timeScale);
        XTweenWidth* tween = WidthTween(c.style, c.duration, c.startDelay);
        tween->ignoreTimescale = c.ignoreTimescale;
        for (std::size_t i = 0; i < c.timers.size(); ++i) {
            World().Step();
            EXPECT_NEAR(tween->tweenTimer, c.timers[i], 1e-5f) << c.name << ", frame " << i + 1;
        }
        EXPECT_EQ(tween->Enabled(), c.enabledAtEnd) << c.name;
        if (c.style == S::Once && !c.enabledAtEnd) {
            EXPECT_FLOAT_EQ(tween->value, 100.0f) << c.name;
        }
        if (c.startDelay < 0) {
            EXPECT_FLOAT_EQ(tween->startDelay, 2.0f) << c.name;
        }
        Time::SetTimeScale(1);
    }
}

// Played backward, a loop starts again .01 s before its end once it passes 0.
TEST_F(XTweenerTest, AReversedLoopRestartsJustBeforeItsEnd) {
    World().SetFrameTime(0.2);
    XTweenWidth* tween = WidthTween(XTweener::Style::Loop, 0.5f);
    tween->PlayReverse();
    for (float timer : {0.29f, 0.09f, 0.49f, 0.29f}) {
        World().Step();
        EXPECT_NEAR(tween->tweenTimer, timer, 1e-5f);
    }
    EXPECT_EQ(tween->reverse, -1);
    EXPECT_TRUE(tween->Enabled());
}

TEST_F(XTweenerTest, DefaultTweenShowsFromAtOnceAndReachesToInOneSecondThenDisablesItself) {
    World().SetFrameTime(0.125);
    SceneObject* o = MakeImage(canvas, "Icon", {0, 0}, {10, 10});
    auto* tween = o->AddComponent<XTweenScale>();
    tween->SetEnabled(false);
    tween->from = Vector3(0.5f, 0.5f, 0.5f);
    tween->to = Vector3(1.5f, 1.5f, 1.5f);
    World().Step();
    tween->SetEnabled(true);
    EXPECT_EQ(o->LocalScale(), Vector3(0.5f, 0.5f, 0.5f)); // at once, before any frame
    World().StepFrames(4);
    EXPECT_NEAR(o->LocalScale().x, 1.0f, 1e-5f);
    World().StepFrames(4);
    EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-5f);
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(XTweenerTest, PulseRestartsOnlyOnceItHasEnded) {
    World().SetFrameTime(0.125);
    SceneObject* o = MakeImage(canvas, "CoinIcon", {0, 0}, {10, 10});
    auto* pulse = o->AddComponent<XTweenScale>();
    pulse->from = Vector3(2, 2, 2);
    pulse->to = Vector3(1, 1, 1);
    World().StepFrames(4); // half way
    EXPECT_NEAR(pulse->tweenTimer, 0.5f, 1e-6f);
    pulse->SetEnabled(true); // still playing: enabling it again changes nothing
    EXPECT_NEAR(pulse->tweenTimer, 0.5f, 1e-6f);
    EXPECT_NEAR(o->LocalScale().x, 1.5f, 1e-5f);
    World().StepFrames(4);
    ASSERT_FALSE(pulse->Enabled());
    EXPECT_EQ(o->LocalScale(), Vector3(1, 1, 1));
    pulse->SetEnabled(true); // ended: the next enable plays it again from `from`
    EXPECT_EQ(o->LocalScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(pulse->tweenTimer, 0.0f);
    World().StepFrames(8);
    EXPECT_FALSE(pulse->Enabled());
}

TEST_F(XTweenerTest, ZeroDurationAppliesTheEndEveryFrameAndNeverEnds) {
    for (int reverse : {0, -1}) {
        XTweenWidth* tween = WidthTween(XTweener::Style::Once, 0.0f);
        tween->reverse = reverse;
        World().StepFrames(3);
        EXPECT_FLOAT_EQ(tween->value, reverse == -1 ? 0.0f : 100.0f) << reverse;
        EXPECT_TRUE(tween->Enabled()) << reverse;
    }
}

TEST_F(XTweenerTest, PlayControlsSetTheDirectionAndTimer) {
    World().SetFrameTime(0.125);
    XTweenWidth* tween = WidthTween(XTweener::Style::Once, 1.0f);
    World().StepFrames(2);
    tween->PlayReverse();
    EXPECT_EQ(tween->reverse, -1);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.99f);
    EXPECT_FLOAT_EQ(tween->startWidth, 0.0f); // from `from` to where it is now
    EXPECT_FLOAT_EQ(tween->endWidth, 25.0f);
    tween->PlayBack(); // it was backward: forward again from where it is
    EXPECT_EQ(tween->reverse, 0);
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.0f);
    tween->Sample(0.5f);
    EXPECT_FALSE(tween->playing);
    World().Step();
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.0f); // halted
    tween->Play();
    World().Step();
    EXPECT_FLOAT_EQ(tween->tweenTimer, 0.125f);
}

TEST_F(XTweenerTest, RelativePositionSlidesFromItsOffsetToWhereTheElementWas) {
    World().SetFrameTime(0.25);
    SceneObject* o = MakeImage(canvas, "Banner", {10, 20}, {10, 10});
    auto* slide = o->AddComponent<XTweenPosition>();
    slide->relativeToObject = true;
    slide->from = Vector3(0, -50, 0);
    slide->to = Vector3(0, 0, 0);
    slide->SetEnabled(false);
    World().Step();
    slide->SetEnabled(true);
    World().Step(); // the first enable also runs start, which captures again: let that pass
    slide->SetEnabled(false);
    RectTransform::Of(*o).SetAnchoredPosition({10, 20});

    slide->SetEnabled(true); // a later enable captures once
    EXPECT_EQ(RectTransform::Of(*o).AnchoredPosition(), Vector2(10, -30));
    World().StepFrames(5);
    EXPECT_NEAR(RectTransform::Of(*o).AnchoredPosition().y, 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(RectTransform::Of(*o).AnchoredPosition().x, 10.0f);
}

TEST_F(XTweenerTest, GraphicTweensDriveTheOwnGraphicAndWithChildrenTheOnesBelow) {
    World().SetFrameTime(0.125);
    // Alpha: the image is the own graphic; the text on the same object changes only with children.
    for (bool children : {false, true}) {
        SceneObject* o = MakeImage(canvas, "Label", {0, 0}, {10, 10});
        o->GetComponent<Image>()->SetColor(Color(1, 0, 0, 1));
        auto* text = o->AddComponent<Text>();
        SceneObject* child = MakeImage(o, "Child", {0, 0}, {5, 5});
        auto* fade = o->AddComponent<XTweenAlpha>();
        fade->includeChildren = children;
        World().StepFrames(4);
        EXPECT_EQ(fade->type, "Image");
        EXPECT_EQ(o->GetComponent<Image>()->GetColor(), Color(1, 0, 0, 0.5f)) << children;
        EXPECT_FLOAT_EQ(text->GetColor().a, children ? 0.5f : 1.0f) << children;
        EXPECT_FLOAT_EQ(child->GetComponent<Image>()->GetColor().a, children ? 0.5f : 1.0f) << children;
    }
    // Colour: white to red on a half-transparent image keeps its alpha.
    SceneObject* o = MakeImage(canvas, "Glass", {0, 0}, {10, 10});
    o->GetComponent<Image>()->SetColor(Color(1, 1, 1, 0.5f));
    auto* tint = o->AddComponent<XTweenColor>();
    tint->to = Color(1, 0, 0, 1);
    World().StepFrames(8);
    EXPECT_EQ(o->GetComponent<Image>()->GetColor(), Color(1, 0, 0, 0.5f));
}

TEST_F(XTweenerTest, RotationTurnsAxisByAxis) {
    World().SetFrameTime(0.125);
    SceneObject* o = MakeImage(canvas, "Icon", {0, 0}, {10, 10});
    auto* spin = o->AddComponent<XTweenRotation>();
    spin->to = Vector3(0, 0, 360);
    World().StepFrames(2);
    EXPECT_NEAR(spin->value.z, 90.0f, 1e-3f);
    EXPECT_NEAR(o->EulerAngles().z, 90.0f, 1e-3f);
    World().StepFrames(6);
    EXPECT_FLOAT_EQ(spin->value.z, 360.0f); // one full turn, not none
}

TEST_F(XTweenerTest, BlinkHidesCountTimesThenShowsAndStops) {
    World().SetFrameTime(0.25);
    struct Case {
        int count;
        bool deactivateWhenDone;
        // Shown after each quarter of a second.
        std::vector<bool> shown;
    };
    const Case cases[] = {
        // Hidden at .5, 1.75 and 3 s, shown at 1.25, 2.5 and 3.75 s, and stopped.
        {3, false, {1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1}},
        // The same, ending hidden.
        {3, true, {1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        // Count 0 stops after the first shown period.
        {0, false, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SceneObject* o = MakeImage(canvas, "Arrow", {0, 0}, {10, 10});
        auto* image = o->GetComponent<Image>();
        auto* blink = o->AddComponent<XTweenBlink>();
        blink->count = c.count;
        blink->deactivateWhenDone = c.deactivateWhenDone;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            World().Step();
            EXPECT_EQ(image->Enabled(), c.shown[i])
                << "count " << c.count << ", after " << (i + 1) * 0.25 << " s";
        }
        EXPECT_FALSE(blink->playing) << c.count;
    }
}

TEST_F(XTweenerTest, FieldOfViewTweenWithoutACameraLogsAndStaysInert) {
    SceneObject* o = SceneObject::Create("Panel");
    auto* zoom = o->AddComponent<XTweenFOV>();
    zoom->to = 30;
    World().Step();
    EXPECT_TRUE(Log::Contains("Panel is missing a Camera, Tween requires Camera component to do it's job.",
                              LogLevel::Error));
    EXPECT_FALSE(zoom->hasCamera);
    // Only the camera's value is missing: the working start and end are still taken.
    EXPECT_FLOAT_EQ(zoom->startFOV, 50.0f);
    EXPECT_FLOAT_EQ(zoom->endFOV, 30.0f);

    SceneObject* c = SceneObject::Create("Shot");
    auto* camera = c->AddComponent<Camera>();
    auto* tween = c->AddComponent<XTweenFOV>();
    tween->to = 30;
    World().SetFrameTime(0.125);
    World().StepFrames(4);
    EXPECT_NEAR(camera->FieldOfView(), 40.0f, 1e-4f);
}

TEST_F(XTweenerTest, TransformTweenMovesBetweenTwoReferencePoses) {
    World().SetFrameTime(0.125);
    SceneObject* a = MakeRect(canvas, "A", {-100, 0}, {20, 20});
    SceneObject* b = MakeRect(canvas, "B", {100, 0}, {60, 40});
    b->SetLocalScale({2, 2, 2});
    SceneObject* o = MakeRect(canvas, "Card", {0, 0}, {10, 10});
    auto* move = o->AddComponent<XTweenTransform>();
    move->from = a;
    move->to = b;
    World().StepFrames(4);
    EXPECT_NEAR(o->Position().x, (a->Position().x + b->Position().x) / 2, 1e-3f);
    EXPECT_EQ(RectTransform::Of(*o).SizeDelta(), Vector2(40, 30));
    EXPECT_EQ(o->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(XTweenerTest, CameraTransformTweenBlendsTheReferenceCamerasOntoItsOwn) {
    World().SetFrameTime(0.125);
    auto shot = [](const char* name, float fov, const Color& background) {
        SceneObject* o = SceneObject::Create(name);
        auto* c = o->AddComponent<Camera>();
        c->SetEnabled(false);
        c->SetFieldOfView(fov);
        c->SetBackgroundColor(background);
        return o;
    };
    SceneObject* wide = shot("Wide", 80, Color(0, 0, 0, 1));
    SceneObject* close = shot("Close", 40, Color(1, 1, 1, 1));
    close->SetPosition({0, 0, 8});
    SceneObject* rig = shot("Rig", 60, Color(0, 0, 1, 1));
    auto* move = rig->AddComponent<XTweenTransformCamera>();
    move->from = wide;
    move->to = close;
    World().StepFrames(4);
    const Camera& own = *rig->GetComponent<Camera>();
    EXPECT_NEAR(own.FieldOfView(), 60.0f, 1e-3f);
    EXPECT_NEAR(own.BackgroundColor().r, 0.5f, 1e-5f);
    EXPECT_NEAR(rig->Position().z, 4.0f, 1e-4f);
    EXPECT_EQ(move->valueCam.Get(), wide->GetComponent<Camera>()); // the camera of `from`

    SceneObject* plain = SceneObject::Create("Plain");
    auto* lost = plain->AddComponent<XTweenTransformCamera>();
    lost->to = close;
    World().Step();
    EXPECT_TRUE(Log::Contains("Missing Camera on Plain", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("Camera missing on Plain", LogLevel::Error));
}

TEST_F(XTweenerTest, GradientFollowsTheAlphaTweenWheneverTheMeshIsRebuilt) {
    World().SetFrameTime(0.125);
    SceneObject* o = MakeRect(canvas, "Title", {0, 0}, {100, 20});
    auto* text = o->AddComponent<Text>();
    text->SetText("Level Up");
    auto* gradient = o->AddComponent<XGradient>();
    gradient->topColor = Color(1, 1, 0, 1);
    o->AddComponent<XTweenAlpha>(); // 1 to 0, text included
    World().StepFrames(4);          // half way: the text's colour changed, so its mesh is rebuilt
    EXPECT_FLOAT_EQ(gradient->topColor.a, XGradient::To32(Color(0, 0, 0, 0.5f)).a);
    EXPECT_FLOAT_EQ(gradient->bottomColor.a, gradient->topColor.a);
    const auto& vertices = text->Mesh().Vertices();
    ASSERT_FALSE(vertices.empty());
    for (const UIVertex& v : vertices) {
        const Color expected = v.position.y > 0 ? gradient->topColor : gradient->bottomColor;
        EXPECT_EQ(v.color, expected) << v.position.y;
    }
}

} // namespace

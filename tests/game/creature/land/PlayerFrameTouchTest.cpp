// The touch look: fingers on the right two thirds of the screen drag the free-look rig.
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/creature/land/LargeBipedMoves.h"
#include "tests/game/creature/land/PlayerFrameFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks how finger movement becomes motion of the free-look rig, using whole world frames instead
// of single FixedUpdate calls. A finger's first move outside the left third and off the interface
// claims a tracking slot, later moves add their delta to the axes, and lifting it or sliding it
// into a barred area ends the tracking. The tests queue touch events, call Frame and compare the
// axes with the start values from SetUp. Claiming and dragging take separate reports, so each
// needs a Frame of its own.
class PlayerFrameTouchTest : public primeval::testing::PlayerFrameTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the rig whose axes are set below.
        PlayerFrameTest::SetUp();
        rex = Make<RexMove>({"Rex|Idle1A"});
        freeLook->xAxis.value = 0;
        freeLook->yAxis.value = 0.5f;
    }
    // One frame after the given touch events.
    void Frame() {
        // The axes are copied after the step, so x and y show the last completed frame and do not
        // change when a test queues further touch events.
        World().Step();
        x = freeLook->xAxis.value;
        y = freeLook->yAxis.value;
    }
    static InputSystem& In() { return InputSystem::Current(); }

    RexMove* rex = nullptr;
    float x = 0, y = 0.5f;
};

TEST_F(PlayerFrameTouchTest, AFingerIsClaimedByItsFirstMoveAndDragsFromItsSecond) {
    In().TouchDown(0, Vector2(900, 300));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, -1) << "began: nothing";
    In().TouchMove(0, Vector2(910, 300));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, 0);
    EXPECT_EQ(rex->lastMoveTouch.phase, TouchPhase::Moved);
    EXPECT_EQ(rex->lastMoveTouch.position, Vector2(910, 300));
    EXPECT_FLOAT_EQ(x, 0.0f) << "the first moved report only claims the finger";
    In().TouchMove(0, Vector2(930, 305));
    Frame();
    EXPECT_FLOAT_EQ(x, 6.0f) << "dx 20 x 0.3";
    EXPECT_FLOAT_EQ(y, 0.49f) << "dy 5 x -0.002";
    EXPECT_FLOAT_EQ(rex->_move_value, 6.0f);
    EXPECT_FLOAT_EQ(rex->_move_value2, 5.0f);
    EXPECT_EQ(rex->touchDeltaPosition, Vector2(20, 5));
    Frame();
    EXPECT_FLOAT_EQ(x, 6.0f) << "a resting finger is stationary";
    EXPECT_EQ(rex->lastMoveTouch.phase, TouchPhase::Moved) << "and stays tracked";

    In().TouchUp(0);
    // The second frame brings no new event, so the checks read the state that remains once the
    // lift has been handled.
    Frame();
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, -1);
    EXPECT_EQ(rex->lastMoveTouch.phase, TouchPhase::Ended);
}

TEST_F(PlayerFrameTouchTest, TheLeftThirdNeverDragsAndReleasesAFingerThatSlidesIntoIt) {
    In().TouchDown(5, Vector2(400, 300)); // 400 < 1280 / 3: the stick's side
    Frame();
    In().TouchMove(5, Vector2(420, 300));
    Frame();
    // Still the left third, if barely: 1280 / 3 is about 426.7. Three positions are used because a
    // claimed finger would drag by its second move, so an x of 0 really rules out tracking.
    In().TouchMove(5, Vector2(426, 300));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, -1);
    EXPECT_FLOAT_EQ(x, 0.0f);
    In().TouchUp(5);
    Frame();
    Frame();

    In().TouchDown(1, Vector2(800, 300));
    Frame();
    In().TouchMove(1, Vector2(810, 300));
    Frame();
    // A drag over these -410 pixels would turn the axis by -123. The finger is released before its
    // delta is applied, so x stays 0.
    In().TouchMove(1, Vector2(400, 300));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, -1) << "slid into the left third: released";
    EXPECT_EQ(rex->lastMoveTouch.phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(x, 0.0f);
    // The jump back of 400 pixels is not applied either, since this move counts as a first one and
    // only claims.
    In().TouchMove(1, Vector2(800, 300));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, 1) << "moving on the right again it is claimed anew";
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(PlayerFrameTouchTest, AFingerOverTheInterfaceNeverDragsAndATrackedOneSlidingOntoItIsReleased) {
    // A panel on the right of the screen: x 840..1040, y 260..460.
    SceneObject* canvas = SceneObject::Create("Panel Canvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(5);
    canvas->AddComponent<GraphicRaycaster>();
    SceneObject* panel = SceneObject::Create("Panel");
    panel->SetParent(canvas, false);
    RectTransform::Of(*panel).SetSizeDelta(Vector2(200, 200));
    RectTransform::Of(*panel).SetAnchoredPosition(Vector2(300, 0));
    panel->AddComponent<Image>();

    In().TouchDown(0, Vector2(900, 300));
    Frame();
    // Were the finger tracked, 910 would claim it and the next two moves would add 20 x 0.3 = 6
    // each, leaving x at 12.
    for (float px : {910.0f, 930.0f, 950.0f}) {
        In().TouchMove(0, Vector2(px, 300));
        Frame();
    }
    EXPECT_EQ(rex->moveTouchFingerId, -1) << "over the panel: never tracked";
    EXPECT_FLOAT_EQ(x, 0.0f);
    In().TouchUp(0);
    Frame();
    Frame();

    In().TouchDown(1, Vector2(1100, 600));
    Frame();
    In().TouchMove(1, Vector2(1110, 600));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, 1);
    // Ends inside the panel, so the -110 pixels across, worth -33, are dropped along with the
    // finger.
    In().TouchMove(1, Vector2(1000, 400));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId, -1) << "slid onto the panel: released";
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(PlayerFrameTouchTest, ASecondFingerDragsOnlyWhileTheFirstRecordIsMovedAndAThirdIsNeverLookedAt) {
    In().TouchDown(0, Vector2(900, 300));
    Frame();
    In().TouchMove(0, Vector2(910, 300));
    Frame(); // finger 0 claimed
    In().TouchDown(1, Vector2(1000, 200));
    In().TouchDown(2, Vector2(1100, 200));
    Frame();
    In().TouchMove(1, Vector2(1010, 200));
    In().TouchMove(2, Vector2(1110, 200));
    Frame();
    EXPECT_EQ(rex->moveTouchFingerId2, 1);
    EXPECT_FLOAT_EQ(x, 0.0f) << "the second finger's first move only claims it";
    // Finger 1 moves 20 pixels, worth 6. Finger 2 moves 90, which would add 27 if it were looked
    // at, so the two cannot be confused in x.
    In().TouchMove(1, Vector2(1030, 200));
    In().TouchMove(2, Vector2(1200, 200));
    Frame();
    EXPECT_FLOAT_EQ(x, 6.0f) << "finger 1 drags while finger 0 rests; finger 2 (index 2) is ignored";
    EXPECT_EQ(rex->lastMoveTouch2.position, Vector2(1030, 200));

    In().TouchUp(0);
    Frame();
    Frame();
    EXPECT_EQ(rex->lastMoveTouch.phase, TouchPhase::Ended);
    // Another 20 pixels would bring x to 12 if the second slot still dragged. The move goes into
    // claiming the first slot instead.
    In().TouchMove(1, Vector2(1050, 200));
    Frame();
    EXPECT_FLOAT_EQ(x, 6.0f) << "with the first record ended the second finger no longer drags";
    EXPECT_EQ(rex->moveTouchFingerId, 1) << "it takes the free first slot";
}

TEST_F(PlayerFrameTouchTest, AFrameWhoseStepTurnedByTheStickKeepsTheDragOffTheHorizontalAxis) {
    In().TouchDown(0, Vector2(900, 300));
    Frame();
    In().TouchMove(0, Vector2(910, 300));
    Frame();
    Stick(0, 1);
    platform::controls::Controls::Current().SetStick(Vector2(0, 1));
    // The 20 pixels across would be worth 6 but are held back, while the 10 upward give 0.5 - 10 x
    // 0.002 = 0.48.
    In().TouchMove(0, Vector2(930, 310));
    Frame();
    EXPECT_FALSE(rex->CanXValue);
    EXPECT_FLOAT_EQ(x, 0.0f) << "the stick was deflected in this frame's step";
    EXPECT_FLOAT_EQ(y, 0.48f) << "the vertical axis still moves";
    platform::controls::Controls::Current().SetStick(Vector2(0, 0));
    Frame();
    // The delta is measured from 930, the last position, so 10 x 0.3 = 3. The movement held back
    // earlier is not made up for, or x would be 9.
    In().TouchMove(0, Vector2(940, 310));
    Frame();
    EXPECT_TRUE(rex->CanXValue);
    EXPECT_FLOAT_EQ(x, 3.0f) << "after a step at rest the drag moves it again";
}

} // namespace

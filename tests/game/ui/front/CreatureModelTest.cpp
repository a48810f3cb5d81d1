/*
 * Checks the two ways a creature model reacts to touch: the hub model, which plays an action on a
 * tap and turns on a drag, and the panel model, which turns about its own z axis. Touches are fed
 * into the input system and take effect with the following world step, so a press, a move and a
 * release are each followed by one. The fixture's button and the elements added later decide
 * whether a press belongs to the interface. Results are read from the animator, the audio recorder
 * and the rotations.
 */
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/front/RotatePlayer.h"
#include "game/ui/front/RotateUIPlayer.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

// The hub's creature model: a root "PlayerPos" with a collider in front of the
// main camera, the model below it with its animator (an idle and an action
// chosen by the int "Idle") and audio source; a UI canvas with one button.
class CreatureModelTest : public primeval::testing::WorldTest {
protected:
    // A frame of 0.01 s lets the frame counts in the tap cases be read as hundredths of a second.
    void Configure(WorldSettings& settings) override { settings.frameTime = 0.01; }
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->SetPosition({0, 1, -6});
        camera = eye->AddComponent<Camera>();
        root = SceneObject::Create("PlayerPos");
        root->SetPosition({0, 1, 0});
        // The press is matched against this collider on the root, and the root is also what a drag
        // turns, while the script sits on the child model.
        root->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        SceneObject* model = SceneObject::Create("Model");
        model->SetParent(root);
        auto graph = std::make_shared<AnimatorController>();
        // The action starts once Idle is greater than 1 and does not loop. The rest state has no
        // transitions, so it is reached only when a test plays it directly.
        graph->LoadFromText(R"({"parameters": [{"name": "Idle", "type": "int"}],
            "layers": [{"name": "Base Layer", "default": "Dilo|IdleA", "states": [
              {"name": "Dilo|IdleA", "transitions": [{"to": "Dilo|Act", "when": [["Idle", "greater", 1]]}]},
              {"name": "Dilo|Act", "clip": "Act", "length": 1, "loop": false},
              {"name": "Dilo|Rest"}]}]})");
        model->AddComponent<Animator>()->SetController(graph);
        model->AddComponent<AudioSource>();
        rotate = model->AddComponent<RotatePlayer>();
        // The order counts: Idle 2 goes with the first clip and Idle 3 with the second.
        for (const char* name : {"Roar", "Sniff"}) rotate->Clips.push_back(AudioClip::Create(name, 1.0f));
        input = &InputSystem::Current();

        SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        SceneObject* button = SceneObject::Create("Button");
        button->SetParent(canvas);
        button->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
        button->AddComponent<Image>();
        World().StepSeconds(1.0); // past the grace after a closed panel
    }
    // Projected anew on each call, so presses follow the root and the camera instead of relying on
    // fixed pixels.
    Vector2 ModelOnScreen() const { return Vector2(camera->WorldToScreenPoint(root->Position())); }
    int Idle() const { return rotate->anm->GetInteger("Idle"); }
    // Presses at `at`, holds `seconds` of game time and releases.
    void Tap(const Vector2& at, int frames) {
        input->TouchDown(0, at);
        World().Step();
        // The step after the press already counts as one, so 19 frames put exactly 0.19 s between
        // press and release.
        World().StepFrames(frames - 1);
        input->TouchUp(0);
        World().Step();
    }

    Camera* camera = nullptr;
    SceneObject* root = nullptr;
    RotatePlayer* rotate = nullptr;
    InputSystem* input = nullptr;
};

// A tap must be shorter than 0.2 s: 19 frames play an action, 20 do not. It also has to find the
// model in its idle state and must not begin over the interface.
TEST_F(CreatureModelTest, AShortTapOnTheIdleModelPlaysOneOfItsTwoActions) {
    struct Case {
        const char* name;
        int frames; // of 0.01 s between the press and the release
        bool overUi;
        const char* state;
        bool plays;
    };
    const Case cases[] = {
        {"0.19 s", 19, false, "Dilo|IdleA", true},
        {"0.2 s", 20, false, "Dilo|IdleA", false},
        {"outside the idle state", 5, false, "Dilo|Rest", false},
        {"a press that starts over the interface", 5, true, "Dilo|IdleA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the state and clearing Idle undoes an action left by the case before, which
        // would otherwise leave the idle state again.
        rotate->anm->Play(c.state);
        rotate->anm->SetInteger("Idle", 0);
        World().Step();
        AudioRecorder::Current().Clear();
        SceneObject* button = SceneObject::FindByName("Button");
        // The button's position counts from the canvas centre at (640, 360), so that is subtracted
        // to put it over the model. The other position moves it well clear.
        button->GetComponent<RectTransform>()->SetAnchoredPosition(c.overUi ? Vector2(ModelOnScreen() - Vector2(640, 360))
                                                                             : Vector2(-500, -300));
        Tap(ModelOnScreen(), c.frames);
        const int idle = rotate->anm->GetInteger("Idle");
        if (c.plays) {
            // Either action may be chosen, so both values pass, and the clip heard must match the
            // one chosen.
            EXPECT_TRUE(idle == 2 || idle == 3) << idle;
            ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u);
            EXPECT_EQ(AudioRecorder::Current().Plays()[0].clip, idle == 2 ? "Roar" : "Sniff");
        } else {
            EXPECT_EQ(idle, 0);
            EXPECT_TRUE(AudioRecorder::Current().Plays().empty());
        }
        EXPECT_FALSE(rotate->CanRotate);
    }
    // The action ends past 0.8 of its clip and the idle comes back.
    rotate->anm->Play("Dilo|IdleA");
    // The value of 2 starts the action of 1 s. Half a second in, it is still below 0.8 of the clip
    // and Idle stays 2; by a full second it has been put back to 0.
    rotate->anm->SetInteger("Idle", 2);
    World().StepSeconds(0.5);
    EXPECT_EQ(Idle(), 2);
    World().StepSeconds(0.5);
    EXPECT_EQ(Idle(), 0);
}

// A drag turns the root against the pointer by one degree per pixel: 30 pixels to the right give
// -30 degrees, which reads back as 330.
TEST_F(CreatureModelTest, ADragThatStartsOnTheModelTurnsItsParentAndOneThatMissesDoesNot) {
    const Vector2 on = ModelOnScreen();
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "on the model" : "beside it");
        root->SetRotation(Quaternion::Identity());
        // The point near the screen's corner misses the collider, so the same movement must turn
        // nothing.
        const Vector2 from = hit ? on : Vector2(50, 50);
        input->TouchDown(0, from);
        World().Step();
        input->TouchMove(0, from + Vector2(30, 0));
        World().Step();
        input->TouchUp(0);
        World().Step();
        EXPECT_NEAR(root->Rotation().EulerAngles().y, hit ? 330.0f : 0.0f, 0.01f);
    }
}

TEST_F(CreatureModelTest, ThePanelModelStartsAtItsRollAndADragTurnsItAboutItsOwnZ) {
    SceneObject* model = SceneObject::Create("PanelModel");
    // The model stays inactive until its transform is assigned, so the component finds it set when
    // activation applies the starting roll.
    model->SetActive(false);
    auto* turn = model->AddComponent<RotateUIPlayer>();
    turn->PlayerTrans = model;
    model->SetActive(true);
    const Quaternion start = Quaternion::Euler(-90.0f, -180.0f, 125.0f);
    EXPECT_LT(Quaternion::Angle(model->Rotation(), start), 0.01f);
    EXPECT_NEAR(model->Rotation().EulerAngles().z, Quaternion::Euler(-90.0f, -180.0f, 125.0f).EulerAngles().z, 0.01f);

    const Vector2 at(1000, 600); // on no element of the interface
    input->TouchDown(0, at);
    World().Step();
    input->TouchMove(0, at + Vector2(20, 0));
    World().Step();
    input->TouchUp(0);
    World().Step();
    // Multiplying on the right applies the turn in the model's own space. 20 pixels give -20
    // degrees about its tilted z axis; the other order would turn it about the world's axis.
    EXPECT_LT(Quaternion::Angle(model->Rotation(), start * Quaternion::Euler(0, 0, -20)), 0.01f);
    EXPECT_TRUE(turn->CanRotate); // a release does not clear it
}

// The press is judged by the topmost element under it: the model's view or no element at all lets
// the model turn, anything else blocks it.
TEST_F(CreatureModelTest, ThePanelModelTurnsOnlyForAPressWhoseTopmostElementIsItsView) {
    // The panel's view of the model, an image drawn over the view's right part and a button.
    SceneObject& canvas = *SceneObject::FindByName("Canvas");
    // Elements made later are drawn over earlier siblings, so the order of the calls below decides
    // which is on top.
    auto element = [&](const char* name, Vector2 at, Vector2 size, bool raw) {
        SceneObject* o = SceneObject::Create(name);
        o->SetParent(&canvas);
        o->AddComponent<RectTransform>()->SetAnchoredPosition(at);
        o->GetComponent<RectTransform>()->SetSizeDelta(size);
        if (raw) o->AddComponent<RawImage>();
        else o->AddComponent<Image>();
    };
    // The view spans x -550 to -250 from the centre and the cover -350 to -250. A press at -480
    // therefore meets the view alone, and one at -300 meets the cover first.
    element("RawPlayer", {-400, 0}, {300, 300}, true);
    element("Cover", {-300, 0}, {100, 300}, false);
    element("Close", {200, 0}, {100, 100}, false);
    SceneObject* model = SceneObject::Create("PanelModel");
    auto* turn = model->AddComponent<RotateUIPlayer>();
    turn->PlayerTrans = model;
    World().Step();
    const Vector2 centre(640, 360);
    const struct {
        const char* name;
        Vector2 at;
        bool turns;
    } cases[] = {
        {"on the view", centre + Vector2(-480, 0), true},
        {"on the image over the view", centre + Vector2(-300, 0), false},
        {"on the button", centre + Vector2(200, 0), false},
        {"on no element", centre + Vector2(400, 300), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The turn starts afresh for each case. The rotation flag is not reset here and outlasts a
        // release, so a blocked press has to clear it itself, as the second case shows after the
        // first.
        turn->SetRotate(0.0f);
        const Quaternion before = model->Rotation();
        input->TouchDown(0, c.at);
        World().Step();
        input->TouchMove(0, c.at + Vector2(20, 0));
        World().Step();
        input->TouchUp(0);
        World().Step();
        EXPECT_EQ(turn->CanRotate, c.turns);
        // The angle between the rotations has no sign, so a drag of 20 pixels shows as 20 degrees.
        EXPECT_NEAR(Quaternion::Angle(model->Rotation(), before), c.turns ? 20.0f : 0.0f, 0.01f);
    }
}

} // namespace

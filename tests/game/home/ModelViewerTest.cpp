/*
 * Drives the three components that present a model: one turned by touch, one that plays idle
 * sounds, and one desktop viewer worked by the mouse. Each test builds its own small scene in
 * code, feeds it input or time, steps the world and reads the resulting rotation, position or
 * recorded sounds. Components get their references and clips before the first step, so their
 * start-up finds them in place.
 */
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "game/home/Controller.h"
#include "game/home/DinoIdle.h"
#include "game/home/RotateDino.h"
#include "tests/support/TouchDrag.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

// A display holder in front of its camera; its first child is the model with a
// box collider.
class RotateDinoTest : public primeval::testing::WorldTest {
protected:
    // Camera and model share the same height and x, with the model 6 units ahead, so the model's
    // projected centre is a point where a press hits its collider. The final step lets the
    // component start before a test touches the screen.
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* eye = SceneObject::Create("UICamera");
        eye->SetPosition({0, 1, -6});
        camera = eye->AddComponent<Camera>();
        holder = SceneObject::Create("Holder");
        holder->SetPosition({0, 1, 0});
        model = SceneObject::Create("PlayerDino");
        model->SetParent(holder);
        model->SetLocalPosition({0, 0, 0});
        model->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        rotate = holder->AddComponent<RotateDino>();
        rotate->UICamera = camera;
        World().Step();
    }
    // A press at `from`, a drag 30 pixels to the right, a release; the model's heading after.
    float Drag(const Vector2& from) {
        // Starts from no rotation, so the returned heading is the effect of this one drag and not
        // the sum of earlier cases.
        model->SetRotation(Quaternion::Identity());
        primeval::testing::TouchDrag(World(), from, Vector2(30, 0));
        return model->Rotation().EulerAngles().y;
    }
    Vector2 ModelOnScreen() const { return Vector2(camera->WorldToScreenPoint(model->Position())); }

    Camera* camera = nullptr;
    SceneObject* holder = nullptr;
    SceneObject* model = nullptr;
    RotateDino* rotate = nullptr;
};

TEST_F(RotateDinoTest, APressOnTheModelOnTheInterfaceLayerTurnsItAndAnyOtherPressDoesNot) {
    struct Case {
        const char* name;
        const char* collider;
        const char* tag;
        int layer;
        bool onModel;
        bool turns;
    };
    // The first two rows show that either the name or the tag is enough: "PlayerDino" is untagged,
    // and "Body" qualifies by its "Creature" tag. Each later row spoils one condition: the place
    // of the press, the collider's identity or the layer.
    const Case cases[] = {
        {"on \"PlayerDino\"", "PlayerDino", "Untagged", Layers::kUI, true, true},
        {"on a creature", "Body", "Creature", Layers::kUI, true, true},
        {"beside the model", "PlayerDino", "Untagged", Layers::kUI, false, false},
        {"on another collider", "Stone", "Untagged", Layers::kUI, true, false},
        {"off the interface layer", "PlayerDino", "Untagged", Layers::kDefault, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->SetName(c.collider);
        model->SetTag(c.tag);
        model->SetLayer(c.layer);
        // The fixed point (40, 40) lies away from the model, so the press misses its collider.
        const float heading = Drag(c.onModel ? ModelOnScreen() : Vector2(40, 40));
        // The model turns one degree per pixel against the drag: 30 pixels to the right give -30
        // degrees, which Euler angles report as 330.
        EXPECT_NEAR(heading, c.turns ? 330.0f : 0.0f, 0.01f);
        EXPECT_FALSE(rotate->CanRotate); // the release ends the drag
    }
    // The model is the holder's first child when none is set.
    EXPECT_EQ(rotate->PlayerTrans.Get(), model);
    // The second argument becomes the roll in a fixed display pose.
    rotate->SetRotate(true, 30.0f);
    EXPECT_TRUE(rotate->CanRotate);
    // Compared by the angle between the rotations, because different Euler triples can describe
    // the same orientation.
    EXPECT_LT(Quaternion::Angle(model->Rotation(), Quaternion::Euler(-90.0f, -180.0f, 30.0f)), 0.01f);
}

// A displayed model whose animator starts in one idle state of one second.
class DinoIdleTest : public primeval::testing::WorldTest {
protected:
    // Frames of 0.01 s divide the one-second states into about 100 steps, fine enough for a cue
    // tied to one slot of the cycle to be met.
    void Configure(WorldSettings& settings) override { settings.frameTime = 0.01; }
    // Builds a one-layer graph whose default state has the given name, plus "Anky|Rest" as a
    // second state to switch to. The clips are named after their fields, so the recorder's entries
    // tell which field was played. The caller must step the world before the component starts.
    DinoIdle& Model(const char* state) {
        SceneObject* object = SceneObject::Create("Anky");
        auto graph = std::make_shared<AnimatorController>();
        graph->LoadFromText(std::string(R"({"layers": [{"name": "Base Layer", "default": ")") + state +
                            R"(", "states": [{"name": ")" + state +
                            R"(", "clip": "Idle", "length": 1, "loop": true}, {"name": "Anky|Rest", "clip": "Rest", "length": 1, "loop": true}]}]})");
        object->AddComponent<Animator>()->SetController(graph);
        object->AddComponent<AudioSource>();
        DinoIdle* idle = object->AddComponent<DinoIdle>();
        idle->Sniff1 = AudioClip::Create("Sniff1", 1.0f);
        idle->Idleherb = AudioClip::Create("Idleherb", 1.0f);
        idle->Chew = AudioClip::Create("Chew", 1.0f);
        idle->Sound1 = AudioClip::Create("Sound1", 1.0f);
        idle->Sound2 = AudioClip::Create("Sound2", 1.0f);
        idle->Sound3 = AudioClip::Create("Sound3", 1.0f);
        idle->Sound4 = AudioClip::Create("Sound4", 1.0f);
        return *idle;
    }
};

TEST_F(DinoIdleTest, TheStartingStateChoosesTheCueAndEachCueSoundsOncePerCycleOnItsSlot) {
    struct Case {
        const char* state;
        const char* clips; // what plays in one cycle
        float volume;
    };
    const Case cases[] = {
        {"Anky|Idle2C", "Sniff1", 0.5f},
        {"Anky|Idle1B", "Sound", 1.0f},
        {"Anky|Idle1C", "Sound", 1.0f},
        {"Anky|Idle2B", "Sound", 1.0f},
        {"Anky|Idle2A", "", 0.0f}, // no cue of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case needs an empty recorder and a fresh start, since the counts below begin at
        // zero and the cue is chosen at start-up.
        Restart();
        DinoIdle& idle = Model(c.state);
        World().StepSeconds(3.0); // three cycles
        // A reference to the live list, so the count at the end of the loop includes the sound
        // added later.
        const auto& plays = AudioRecorder::Current().Plays();
        if (*c.clips == '\0') {
            EXPECT_TRUE(plays.empty());
            continue;
        }
        ASSERT_EQ(plays.size(), 3u);
        for (const auto& play : plays) {
            // Tests for a prefix: "Sound" accepts any of Sound1 to Sound4, because the choice
            // among them is left open.
            EXPECT_EQ(play.clip.rfind(c.clips, 0), 0u) << play.clip;
            EXPECT_FLOAT_EQ(play.volume, c.volume);
            EXPECT_GE(play.pitch, 1.0f);
            EXPECT_LE(play.pitch, 1.25f);
        }
        // The state is the one recorded at start, whatever plays later.
        idle.anm->Play("Anky|Rest");
        World().StepSeconds(1.0);
        EXPECT_EQ(plays.size(), 4u);
    }
}

TEST_F(DinoIdleTest, PlaySoundActsOnlyOnItsSlotOnceAndOnlyForItsFourNames) {
    DinoIdle& idle = Model("Anky|Idle2A");
    World().Step();
    // Drops anything recorded during the start-up step, so that the counts below belong to the
    // direct calls.
    AudioRecorder::Current().Clear();
    // Sets the slot state by hand: the cycle stands at slot 3 and no slot has sounded yet. A call
    // acts if its slot equals currframe and differs from lastframe.
    idle.currframe = 3.0f;
    idle.lastframe = -1.0f;
    idle.PlaySound("Chew", 2); // not its slot
    idle.PlaySound("Roar", 3); // not a cue
    EXPECT_TRUE(AudioRecorder::Current().Plays().empty());
    // A refused call leaves lastframe alone, so an unknown name does not use up the slot for a
    // valid one.
    EXPECT_EQ(idle.lastframe, -1.0f);
    // Acts on slot 3 and records it in lastframe, which is why the "Chew" call right after it
    // stays silent. The name "Repose" plays the Idleherb clip.
    idle.PlaySound("Repose", 3);
    idle.PlaySound("Chew", 3); // the slot has sounded
    ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u);
    EXPECT_EQ(AudioRecorder::Current().Plays()[0].clip, "Idleherb");
    EXPECT_FLOAT_EQ(AudioRecorder::Current().Plays()[0].volume, 0.25f);
    EXPECT_EQ(idle.lastframe, 3.0f);
}

// The desktop viewer: the object turns with the mouse while the main button is held,
// the camera pans with the right button and moves 5 along its forward with the wheel.
class ViewerControllerTest : public primeval::testing::WorldTest {};

TEST_F(ViewerControllerTest, TheMouseTurnsPansAndZooms) {
    SceneObject* eye = SceneObject::Create("Camera");
    eye->SetPosition({0, 0, -10});
    SceneObject* viewer = SceneObject::Create("Viewer");
    viewer->AddComponent<Controller>()->_camera = eye;
    InputSystem& input = InputSystem::Current();
    // Sets a resting pointer position before a button is pressed, so the first drag is measured
    // from here: 50 pixels to the right.
    input.MouseMove({100, 100});
    World().Step();

    input.MouseButtonDown(0);
    input.MouseMove({150, 100});
    World().Step();
    input.MouseButtonUp(0);
    const float turned = viewer->EulerAngles().y;
    EXPECT_GT(turned, 0.0f);
    // Turning and panning are separate: the main button leaves the camera where it was, and the
    // right button below leaves the heading as it was.
    EXPECT_EQ(eye->Position(), Vector3(0, 0, -10));

    input.MouseButtonDown(1);
    input.MouseMove({170, 100});
    World().Step();
    input.MouseButtonUp(1);
    EXPECT_GT(eye->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(viewer->EulerAngles().y, turned);

    // Both wheel checks use this one position: a notch forward gives +5, and a notch back returns
    // to 0. The camera is unrotated, so its forward is the z axis.
    const Vector3 before = eye->Position();
    input.Scroll({0, 1});
    World().Step();
    EXPECT_NEAR(eye->Position().z - before.z, 5.0f, 1e-4f);
    input.Scroll({0, -1});
    World().Step();
    EXPECT_NEAR(eye->Position().z - before.z, 0.0f, 1e-4f);
}

} // namespace

/*
 * Runs the camera aids inside the shipped scenes and reads the results from the camera, the
 * portal's light, the saved quality and the application's frame rate. Each test loads its scene
 * through the fixture, changes one input such as a toggle, a finger, the screen size or a
 * distance, and steps the world before checking values that are worked out in a frame. Saved
 * settings have to be written before the scene is loaded, because the scene applies them as it
 * starts.
 */
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/creature/core/Manager.h"
#include "game/player/save/PrefsKey.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// The camera aids and the quality levels as the shipped scenes carry them.
class CameraAidsSceneTest : public primeval::testing::WorldTest {
protected:
    void Load(const char* scene) {
        // The clock is fixed before the load, so anything in the scene that reads the date sees
        // the same noon on every run.
        DeviceClock::Set({2026, 3, 14, 12, 0, 0});
        World().Scenes().LoadNow(scene);
        World().StepSeconds(0.5);
    }
    static SceneObject& Object(const std::string& path) {
        SceneObject* object = SceneObject::FindByPath(path);
        // A missing path throws with its name, so a renamed object fails the test readably instead
        // of through a null reference.
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    // Invokes the button's handlers directly, without a pointer, so it doesn't show that the
    // button can be reached on screen.
    static void Click(const std::string& path) { Object(path).GetComponent<Button>()->onClick.Invoke(); }
};

TEST_F(CameraAidsSceneTest, TheHomeAndTheHubApplyTheSavedQualityAndTheLevelChosenInTheirOptions) {
    struct Case {
        const char* scene;
        const char* settingsButton;
        const char* optionsButton; // "" where the settings panel is the options panel
        const char* options;
    };
    const Case cases[] = {
        {"HomeScene", "HomeUI/Panel_Common/SettingButton", "HomeUI/SettingPanel/Options", "HomeUI/SettingPanel/OptionPanel"},
        {"PrepareScene", "Canvas/CommmonPanel/SettingButton", "", "Canvas/SettingPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Set again for each scene, since the round before leaves level 3 saved.
        PrefsKey::SetGameQuality(2);
        Load(c.scene);
        Manager* manager = Manager::OfMainCamera();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->UseIK) << "foot placement on at the saved level 2";
        EXPECT_EQ(Application::TargetFrameRate(), 60);

        Click(c.settingsButton);
        // An empty string starts with its terminator, so the second scene skips this click.
        if (*c.optionsButton) Click(c.optionsButton);
        World().Step();
        ASSERT_TRUE(Object(c.options).ActiveInHierarchy());
        struct Choice {
            int level;
            bool footPlacement;
            int frameRate;
        };
        // Both levels differ from the saved 2, whose rate is 60, so a toggle that did nothing
        // would fail on the frame rate.
        for (const Choice& choice : {Choice{0, false, 30}, Choice{3, true, 80}}) {
            Object(std::string(c.options) + "/Quality" + std::to_string(choice.level))
                .GetComponent<Toggle>()
                ->SetIsOn(true);
            EXPECT_EQ(PrefsKey::GameQuality(), choice.level);
            EXPECT_EQ(manager->UseIK, choice.footPlacement) << "level " << choice.level;
            EXPECT_EQ(Application::TargetFrameRate(), choice.frameRate) << "level " << choice.level;
        }
        EXPECT_EQ(primeval::testing::LoggedProblems(), "");
        // Cleared so that the next scene answers only for its own messages.
        Log::Clear();
    }
}

TEST_F(CameraAidsSceneTest, ATwoFingerPinchZoomsTheOpenWorldsCamera) {
    Load("GameScene");
    Camera& eye = *Camera::Main();
    const float before = eye.FieldOfView();
    InputSystem& input = InputSystem::Current();
    // Two fingers above right of the radar, clear of the HUD, held still past the quiet second.
    input.TouchDown(0, {800, 300});
    input.TouchDown(1, {900, 300});
    World().StepSeconds(1.2);
    EXPECT_FLOAT_EQ(eye.FieldOfView(), before);
    input.TouchMove(1, {950, 300}); // spread by 50 pixels: 5 degrees narrower
    World().Step();
    EXPECT_NEAR(eye.FieldOfView(), before - 5.0f, 1e-3f);
    // The gap falls from 150 to 10 pixels, which is 14 degrees wider at 10 pixels a degree, so the
    // limit is met from any starting angle of 51 or more.
    input.TouchMove(1, {810, 300}); // pinched together: no wider than 60
    World().Step();
    EXPECT_FLOAT_EQ(eye.FieldOfView(), 60.0f);
    input.TouchUp(0);
    input.TouchUp(1);
    World().Step();
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

TEST_F(CameraAidsSceneTest, TheHubsStandShotKeepsItsWidthOnEveryScreenShape) {
    Load("PrepareScene");
    Camera& eye = *Camera::Main();
    const std::pair<int, int> screens[] = {{1280, 720}, {720, 1280}, {2400, 1080}};
    for (const auto& [width, height] : screens) {
        Screen::SetResolution(width, height);
        World().Step();
        // 60 degrees across, as the shot was framed.
        const float tangent = std::tan(60.0f * 0.856217f * Mathf::Deg2Rad);
        // The product with the float tangent comes first, which keeps the division out of
        // integers; 720 / 1280 alone would be 0. The three screens give about 70.3, 131.6 and 58.8
        // degrees.
        const float vertical = 2.0f * std::atan(tangent * height / width) * Mathf::Rad2Deg;
        EXPECT_NEAR(eye.FieldOfView(), vertical, 1e-3f) << width << "x" << height;
    }
}

TEST_F(CameraAidsSceneTest, ThePortalsGlowFadesInAsTheCameraComesNear) {
    Load("GameScene");
    SceneObject& glow = Object("Portal/Glow");
    Light& light = *glow.GetComponent<Light>();
    EXPECT_FLOAT_EQ(light.Intensity(), 0.0f) << "dark from the far start";
    const Vector3 camera = Camera::Main()->Object().Position();
    struct Case {
        float distance, intensity;
    };
    // At 65 the light is halfway through a fade from 60 to 70, so it has half of 1.5. The far case
    // comes last to show that the light goes dark again after being full.
    for (const Case& c : {Case{65, 0.75f}, Case{30, 1.5f}, Case{75, 0}}) {
        glow.SetPosition(camera + Vector3(0, 0, c.distance));
        World().Step();
        // Measured again after the step because the scene's camera may drift. Half a unit of drift
        // changes the fading light by 0.075, which stays within the 0.1 allowed below.
        const float now = Vector3::Distance(glow.Position(), Camera::Main()->Object().Position());
        ASSERT_NEAR(now, c.distance, 0.5f) << "the camera kept still enough";
        EXPECT_NEAR(light.Intensity(), c.intensity, 0.1f) << c.distance;
    }
}

} // namespace

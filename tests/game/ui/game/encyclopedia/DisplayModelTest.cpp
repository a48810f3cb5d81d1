#include "engine/audio/AudioRecorder.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TouchDrag.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct HubCase {
    const char* scene;
    const char* canvas; // the hub's canvas, which holds the encyclopedia
};

std::ostream& operator<<(std::ostream& out, const HubCase& c) { return out << c.scene; }

// The encyclopedia of each hub: a card's display model is drawn by the card's
// own camera where the holder sits on the card, and a drag on it turns it.
class DisplayModelTest : public primeval::testing::WorldTest, public ::testing::WithParamInterface<HubCase> {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* species : {"Troo", "Anky"}) Prefs::SetInt(std::string("Game_Kill_") + species, 1);
        World().Scenes().LoadNow(GetParam().scene);
        World().Step();
        Click("CommmonPanel/DinosButton");
        Click("DinosPanel/Buttons/Troo");
        holder = &Require(SceneObject::FindByPath(Path("DinosPanel/InfoPanel/DinoPos")), "the model holder");
        camera = Require(SceneObject::FindByPath(Path("DinosPanel/InfoPanel/DisplayCamera")), "the display camera")
                     .GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
    }
    std::string Path(const std::string& below) const { return std::string(GetParam().canvas) + "/" + below; }
    void Click(const std::string& below) {
        UISystem::Get().Click(Path(below));
        while (!UISystem::Get().ScriptIdle()) World().Step();
    }
    SceneObject& Model() const { return Require(holder->GetChild(0), "the display model"); }
    // Where the middle of the model's collider is on the screen.
    Vector2 ModelOnScreen() const {
        SceneObject& box = Require(Model().Find("PlayerDino"), "the model's collider");
        return Vector2(camera->WorldToScreenPoint(box.TransformPoint(box.GetComponent<BoxCollider>()->Center())));
    }
    // A press at `at`, a drag 30 pixels to the right and a release; the model's
    // heading (its local turn about the vertical) before and after.
    std::pair<float, float> Drag(const Vector2& at) {
        const float before = Model().LocalRotation().EulerAngles().y;
        primeval::testing::TouchDrag(World(), at, Vector2(30, 0));
        return {before, Model().LocalRotation().EulerAngles().y};
    }

    SceneObject* holder = nullptr;
    Camera* camera = nullptr;
};

float Turn(std::pair<float, float> heading) {
    float d = heading.second - heading.first;
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

TEST_P(DisplayModelTest, TheModelIsSeenWhereItsHolderIsOnTheCardAndADragOnItTurnsIt) {
    // On an overlay canvas world units are screen pixels: the holder's own place.
    const Vector2 shown = Vector2(camera->WorldToScreenPoint(Model().Position()));
    EXPECT_NEAR(shown.x, holder->Position().x, 0.5f);
    EXPECT_NEAR(shown.y, holder->Position().y, 0.5f);

    EXPECT_NEAR(Turn(Drag(ModelOnScreen())), -30.0f, 0.01f);
    // A press on the card beside the model turns nothing.
    EXPECT_NEAR(Turn(Drag(ModelOnScreen() - Vector2(400, 0))), 0.0f, 0.01f);

    // Back on the list, the next species' model takes its place; a drag turns the new one.
    Click("DinosPanel/InfoPanel/BackButton");
    Click("DinosPanel/Buttons/Anky");
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_EQ(Model().Name().rfind("Anky", 0), 0u) << Model().Name();
    EXPECT_NEAR(Turn(Drag(ModelOnScreen())), -30.0f, 0.01f);
    for (const LogLine& line : Log::Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

// The Anky's model loops its sniffing idle: one sniff a cycle of two seconds, never a growl.
TEST_P(DisplayModelTest, TheAnkysModelSniffsOncePerCycleOfItsIdle) {
    Click("DinosPanel/InfoPanel/BackButton");
    Click("DinosPanel/Buttons/Anky");
    // What the display model played during four seconds (wild creatures may sniff too).
    auto played = [this] {
        AudioRecorder::Current().Clear();
        World().StepSeconds(4.0);
        std::vector<std::string> out;
        for (const AudioPlay& play : AudioRecorder::Current().Plays())
            if (play.object.find("/DinoPos/") != std::string::npos) {
                out.push_back(play.clip);
                EXPECT_FLOAT_EQ(play.volume, 0.5f);
            }
        return out;
    };
    EXPECT_EQ(played(), (std::vector<std::string>{"Sniff1", "Sniff1"}));
    // Closing the card removes the model and its sounds with it.
    Click("DinosPanel/InfoPanel/BackButton");
    EXPECT_EQ(played(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Hubs, DisplayModelTest,
                         ::testing::Values(HubCase{"PrepareScene", "Canvas"}, HubCase{"GameScene", "GameUI/Canvas"}),
                         [](const ::testing::TestParamInfo<HubCase>& info) { return std::string(info.param.scene); });

} // namespace

/*
 * Loads UI scenes from content files and checks that layout, bindings and input work together.
 * Clicks by path, or lines of an input timeline, are played over several frames; the scene's own
 * bindings then call methods on a log component, whose notes the tests compare in order. A last
 * scene with a bad trigger checks the error for broken content.
 */
#include "engine/core/Error.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// What the menu's persistent calls reach.
class MenuLog : public Component {
    ENGINE_TYPE(MenuLog, Component)
public:
    std::vector<std::string> notes;
    void Note(std::string what) { notes.push_back(what); }
    void Tapped() { notes.push_back("tapped"); }
    // The scene's bindings find these methods by the names given here, so a name changed here must
    // be changed in the content too.
    static void Reflect(TypeBuilder<MenuLog>& t) {
        t.Method("Note", &MenuLog::Note);
        t.Method("Tapped", &MenuLog::Tapped);
    }
};
ENGINE_REGISTER(MenuLog)

class UiContentTest : public primeval::testing::WorldTest {
protected:
    // Scene names such as "Menu" are looked up below the ui test folder.
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "ui";
    }
};

TEST_F(UiContentTest, MenuSceneLaysOutAndAnswersClicksThroughItsBindings) {
    Screen::SetResolution(2400, 1080);
    World().Scenes().LoadNow("Menu");
    SceneObject* canvas = SceneObject::FindByPath("Canvas");
    ASSERT_TRUE(canvas);
    auto* log = canvas->GetComponent<MenuLog>();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.5f);

    // The button sits 40 units above the bottom centre: 60 pixels up at this scale.
    SceneObject* start = SceneObject::FindByPath("Canvas/Panel/StartButton");
    auto corners = RectTransform::Of(*start).GetWorldCorners();
    // The left edge is half the button's width from the centre: 150 pixels, or 100 units at the
    // scale of 1.5.
    EXPECT_NEAR(corners[0].x, 1200 - 150, 1e-3f);
    EXPECT_NEAR(corners[0].y, 60, 1e-3f);

    // Both clicks are queued before any frame runs. Each needs one frame to press and one to
    // release, so four frames finish both, and the notes show the first done before the second.
    UISystem::Get().Click("Canvas/Panel/StartButton");
    UISystem::Get().Click("Canvas/Panel/Title");
    World().StepFrames(4);
    EXPECT_EQ(log->notes, (std::vector<std::string>{"start", "title down", "tapped"}));

    // The title's mesh: four outline copies under the text's own quad, built at the end of the frame.
    auto* title = SceneObject::FindByPath("Canvas/Panel/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Primeval");
    // Five quads of six vertices each make 30. The black outline copies come first and the white
    // text last, so the text is drawn over them.
    EXPECT_EQ(title->Mesh().CurrentVertCount(), 30);
    EXPECT_EQ(title->Mesh().Vertices().front().color, Color(0, 0, 0, 1));
    EXPECT_EQ(title->Mesh().Vertices().back().color, Color::White());
}

TEST_F(UiContentTest, TimelineDrivesAMenuOnACameraCanvasAndASignInTheWorld) {
    World().Scenes().LoadNow("CameraMenu");
    SceneObject* canvas = SceneObject::FindByPath("Canvas");
    ASSERT_TRUE(canvas);
    Camera* camera = SceneObject::FindByPath("Main Camera")->GetComponent<Camera>();
    EXPECT_EQ(canvas->GetComponent<Canvas>()->WorldCamera(), camera);
    EXPECT_EQ(SceneObject::FindByPath("Sign")->GetComponent<Canvas>()->EventCamera(), camera); // the main one
    auto* image = SceneObject::FindByPath("Canvas/Panel/StartButton")->GetComponent<Image>();
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->Path(), "Sprites/Bone");

    // The button is 40 canvas units above the bottom centre, whatever the camera's distance.
    std::optional<Vector2> at = UISystem::ScreenPointOf(*SceneObject::FindByPath("Canvas/Panel/StartButton"));
    ASSERT_TRUE(at);
    // This is the button's centre: 40 up to its lower edge and 30 more to the middle.
    EXPECT_NEAR(at->x, 640, 1e-2f);
    EXPECT_NEAR(at->y, 70, 1e-2f);

    InputTimeline::Parse(R"({"t": 0, "kind": "ui", "action": "click", "path": "Canvas/Panel/StartButton"}
{"t": 0, "kind": "ui", "action": "click", "path": "Sign/Board"}
{"t": 0, "kind": "ui", "action": "type", "path": "Canvas/Panel/NameInput", "text": "Rex"}
{"t": 0.5, "kind": "mouse", "x": 640, "y": 70, "button": 0, "action": "press"})")
        .Play();
    // The frames have to run past the mouse press at 0.5 seconds. That press aims at the point
    // found above and accounts for the second "start", so pointer and path reach the same button.
    World().StepFrames(40);
    auto* log = canvas->GetComponent<MenuLog>();
    EXPECT_EQ(log->notes, (std::vector<std::string>{"start", "sign", "start"}));
    EXPECT_EQ(SceneObject::FindByPath("Canvas/Panel/NameInput")->GetComponent<InputField>()->GetText(),
              "Rex");
}

TEST_F(UiContentTest, UnknownTriggerKindNamesTheFileAndField) {
    try {
        World().Scenes().LoadNow("BadTrigger");
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        // The message must name the scene, the field and the rejected value.
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("BadTrigger"), std::string::npos) << message;
        EXPECT_NE(message.find("eventID"), std::string::npos) << message;
        EXPECT_NE(message.find("PointerTwirl"), std::string::npos) << message;
    }
}

} // namespace

/*
 * Exercises the splash and start screens on hand-built objects: choosing a quality on a first
 * start, asking for a name, storing it and moving on to the hub. The login handlers write the name
 * to the preferences, and finishing the edit with a non-empty name hides the start button and
 * login panel, shows the busy indicator and loads the next scene. Tests set device values and
 * preferences before creating the components, which read them as they start.
 */
#include "engine/core/SystemInfo.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/front/UILogin.h"
#include "game/ui/front/UISplash.h"
#include "game/ui/front/UIStart.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The start screen built in code: the start button, the login panel (with
// its name entry) and the busy indicator, and the audio manager for the cue.
class StartScreenTest : public primeval::testing::WorldTest {
protected:
    void MakeStart() {
        Instantiate(*Resources::Load<Template>("Audio/AudioManager"));
        SceneObject* root = SceneObject::Create("StartUI");
        start = root->AddComponent<UIStart>();
        // Each pass creates an object and stores it through a member pointer in the field of the
        // same name. Only the first entry names std::pair, because the list's element type is
        // deduced from it.
        for (auto [name, field] : {std::pair{"StartButton", &UIStart::StartButton}, {"LoginPanel", &UIStart::LoginPanel},
                                   {"CirclePanel", &UIStart::CirclePanel}}) {
            SceneObject* o = SceneObject::Create(name);
            o->SetParent(root);
            (start->*field) = o;
        }
        // Both panels start hidden, so finding one active later shows that the screen's own code
        // opened it.
        start->LoginPanel->SetActive(false);
        start->CirclePanel->SetActive(false);
        login = start->LoginPanel->AddComponent<UILogin>();
    }
    UIStart* start = nullptr;
    UILogin* login = nullptr;
};

TEST_F(StartScreenTest, ALowEndDeviceOnAFirstRunGetsTheLowestQuality) {
    struct Case {
        int memory, graphics, shader;
        bool stored; // "Game_Quality" exists (as 3) before the start
        int quality; // the stored quality afterwards; -1: still absent
    };
    // The pairs straddle one limit at a time, and a single low value is enough: 3072 MB of memory
    // counts as low and 3073 does not, 1024 MB of graphics memory does and 1025 does not, shader
    // level 29 does and 30 does not. The last two rows show that a stored quality is kept on weak
    // and strong devices alike.
    const Case cases[] = {
        {3072, 2048, 45, false, 0},  {3073, 2048, 45, false, -1}, {4096, 1024, 45, false, 0},
        {4096, 1025, 45, false, -1}, {4096, 2048, 29, false, 0},  {4096, 2048, 30, false, -1},
        {1024, 512, 10, true, 3},    {4096, 2048, 45, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.memory << " MB, " << c.graphics << " MB, shader " << c.shader
                                        << (c.stored ? ", stored" : ""));
        Restart();
        // Preferences outlive Restart, so a quality stored by the previous case would make this
        // one look like a later run.
        Prefs::DeleteKey(PrefsKey::Keys::GameQuality);
        SystemInfo::SetSystemMemorySize(c.memory);
        SystemInfo::SetGraphicsMemorySize(c.graphics);
        SystemInfo::SetGraphicsShaderLevel(c.shader);
        if (c.stored) PrefsKey::SetGameQuality(3);
        MakeStart();
        World().Step();
        // Absence is tested by key, since a stored 0 is a real result here.
        if (c.quality < 0)
            EXPECT_FALSE(Prefs::HasKey(PrefsKey::Keys::GameQuality));
        else
            EXPECT_EQ(Prefs::GetInt(PrefsKey::Keys::GameQuality, -1), c.quality);
    }
}

TEST_F(StartScreenTest, WithoutANameTheStartButtonOpensTheLoginAndAnEmptyNameNeverStartsOrStores) {
    MakeStart();
    World().Step();
    start->StartGame();
    EXPECT_TRUE(start->LoginPanel->ActiveSelf());
    EXPECT_TRUE(start->StartButton->ActiveSelf());
    login->OnNameInput("");
    login->OnCompleteInput("");
    // Ten frames give a wrongly started scene change time to show itself.
    World().StepFrames(10);
    EXPECT_FALSE(Prefs::HasKey(PrefsKey::Keys::PlayerName));
    EXPECT_FALSE(start->CirclePanel->ActiveSelf());
    EXPECT_NE(World().ActiveScene().Name(), "PrepareScene");

    // Every change of a non-empty value is stored; the end of the edit starts the game.
    login->OnNameInput("R");
    EXPECT_EQ(PrefsKey::PlayerName(), "R");
    login->OnNameInput("");
    EXPECT_EQ(PrefsKey::PlayerName(), "R");
    login->OnCompleteInput("Rex");
    EXPECT_EQ(PrefsKey::PlayerName(), "Rex");
    EXPECT_FALSE(start->StartButton->ActiveSelf());
    EXPECT_FALSE(start->LoginPanel->ActiveSelf());
    EXPECT_TRUE(start->CirclePanel->ActiveSelf());
    // The scene change takes frames to complete, so it is not checked right after the call.
    World().StepSeconds(1.0);
    EXPECT_EQ(World().ActiveScene().Name(), "PrepareScene");
}

TEST_F(StartScreenTest, ANameIsFreeTextKeptExactlyAcrossRuns) {
    std::string name; // 1000 characters: quotes, a backslash, accents, CJK and an emoji
    // Ten characters per pass, 16 bytes in UTF-8, so 1600 bytes in all. The trailing space would
    // also reveal trimming.
    for (int i = 0; i < 100; ++i) name += "\"Rex'é暴🦖\\ ";
    MakeStart();
    login->OnNameInput(name);
    Restart();
    EXPECT_EQ(PrefsKey::PlayerName(), name);
}

TEST_F(StartScreenTest, TheSplashRecordsTheSafeAreaKeepsTheScreenAwakeAndLoadsTheStartScreen) {
    // Set before the component is added, because the area is checked straight after AddComponent,
    // before any frame has run.
    Screen::SetSafeArea(Rect(40, 0, 1200, 700));
    SceneObject::Create("Splash")->AddComponent<UISplash>();
    EXPECT_EQ(PrefsKey::SafeArea, Rect(40, 0, 1200, 700));
    World().Step();
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::NeverSleep);
    World().Step();
    EXPECT_EQ(World().ActiveScene().Name(), "StartScene");
}

} // namespace

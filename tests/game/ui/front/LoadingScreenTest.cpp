/*
 * Runs the loading screen and the fade overlay in a stepped world over a small content folder on
 * disk. Screens are built in code by MakeLoading and MakeOverlay, set up while the scene "Start"
 * is active, and then the world is stepped until the scene changes or a time limit passes. Results
 * are read from the active scene's name, the widgets, the log and the counters in PrefsKey. The
 * advertising manager outlives the scene changes, so its readiness and subscribers can be checked
 * afterwards. Ad behaviour is scripted before the waiting second in which the ads load.
 */
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/ui/front/UILoadAnimator.h"
#include "game/ui/front/UILoading.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

using namespace engine;
using platform::ads::VideoAdsShowCompletionState;

namespace {

// A content folder of its own: a start scene, a target with a marker, a bad
// scene, the hub the loading screens fall back to, and the advertising manager.
class LoadingScreenTest : public primeval::testing::WorldTest {
protected:
    // Everything the tests load by name has to be on disk before the world is pointed at this
    // folder. Files are written through Write, which needs the content path and the two
    // directories set up first.
    void Configure(WorldSettings& settings) override {
        content = DataFolder() / "content";
        std::filesystem::create_directories(content / "Scenes");
        std::filesystem::create_directories(content / "Ads");
        Write("Scenes/Start.json", R"({"objects": [{"name": "Here"}]})");
        Write("Scenes/Target.json", R"({"objects": [{"name": "Marker"}]})");
        // The component type is unknown, so the scene exists but its content fails to load. That
        // is a different failure from a scene name that is not there at all, and the log words it
        // differently.
        Write("Scenes/Broken.json", R"({"objects": [{"name": "Root", "components": [{"type": "NoSuchComponent"}]}]})");
        Write("Scenes/PrepareScene.json", R"({"objects": [{"name": "Hub"}]})");
        // The real template is copied so the tests run with the shipped ad setup. Overwriting
        // matters when the folder is already filled: copy_file would otherwise report an error for
        // the existing file.
        std::filesystem::copy_file(std::filesystem::path(PRIMEVAL_SOURCE_DIR) / "content/Ads/MobileAdsManager.json",
                                   content / "Ads/MobileAdsManager.json", std::filesystem::copy_options::overwrite_existing);
        settings.contentFolder = content;
    }
    // The base class goes first because World() is used right after it. "Start" is loaded before
    // the manager is instantiated, and the tests rely on the manager still being there once
    // "Start" has been replaced.
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Start");
        ads = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"))->GetComponent<MobileAdsManager>();
        World().StepSeconds(1.0); // every ad loaded
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line runs. A stream does not create missing directories and fails silently without
    // them.
    void Write(const std::string& path, const std::string& text) { std::ofstream(content / path) << text; }

    // Builds the widget tree a loading screen needs and wires it by hand. The fields are filled in
    // after AddComponent but before the caller steps the world, so the first frame sees them all.
    // The default speed of 2 fills the bar in half a second. The returned reference is good only
    // while the scene it was made in is alive.
    UILoading& MakeLoading(const std::string& target, float speed = 2.0f, bool showAds = false) {
        SceneObject* screen = SceneObject::Create("LoadingUI");
        SceneObject* bar = SceneObject::Create("Bar");
        bar->SetParent(screen);
        SceneObject* text = SceneObject::Create("Percent");
        text->SetParent(screen);
        SceneObject* tip = SceneObject::Create("Tip");
        tip->SetParent(screen);
        SceneObject* dino = SceneObject::Create("Dino");
        dino->SetParent(screen);
        // The y of 7 and the z of 3 are deliberately not zero: the bar test expects y to be kept
        // and z to be set to 0, which a marker starting at the origin could not show.
        dino->SetLocalPosition({0, 7, 3});
        auto* loading = screen->AddComponent<UILoading>();
        loading->LoadingImage = bar->AddComponent<Image>();
        loading->LoadingImage->SetFillAmount(0.0f);
        loading->ProgressText = text->AddComponent<Text>();
        loading->PointsText = tip->AddComponent<Text>();
        loading->DinoPos = dino;
        // The marker runs from x -300 at an empty bar to x 300 at a full one; a fill of 0.5 puts
        // it at 0.
        loading->StartPosX = -300;
        loading->LengthX = 600;
        loading->_sceneToLoad = target;
        loading->ProgressBarSpeed = speed;
        loading->ShowAds = showAds;
        return *loading;
    }
    // Steps until the scene is no longer "Start" (or the time runs out); the seconds taken.
    double RunUntilSceneChanges(double limit) {
        // Unscaled time keeps the limit independent of the time scale. The loop also ends on a
        // quit request or on the limit, and neither is reported to the caller, who has to check
        // the active scene. The last step may carry the result slightly past the limit.
        const double start = Time::UnscaledTimeAsDouble();
        while (World().ActiveScene().Name() == "Start" && !Application::QuitRequested() &&
               Time::UnscaledTimeAsDouble() - start < limit)
            World().Step();
        return Time::UnscaledTimeAsDouble() - start;
    }

    std::filesystem::path content;
    // Not owned. It has to be fetched again after a Restart, as the hang test does.
    MobileAdsManager* ads = nullptr;
};

TEST_F(LoadingScreenTest, ApproachMovesBothWaysWithoutOvershootAndTheTextTruncates) {
    struct Case {
        float from, to, amount, expected;
    };
    // Rows two and four ask for more than the distance left: 0.9 plus 0.3 would be 1.2 and stops
    // at 1, and 0.2 minus 0.5 would be -0.3 and stops at 0. An amount of 0, or a start equal to
    // the target, leaves the value where it is.
    const Case cases[] = {
        {0.0f, 1.0f, 0.3f, 0.3f}, {0.9f, 1.0f, 0.3f, 1.0f}, {1.0f, 0.0f, 0.4f, 0.6f},
        {0.2f, 0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.1f, 0.5f}, {0.4f, 0.9f, 0.0f, 0.4f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UILoading::Approach(c.from, c.to, c.amount), c.expected) << c.from << " to " << c.to;
    // 0.999 is 99.9 percent and is cut to 99, not rounded to 100. The text can therefore read 100%
    // only when the bar is really full, which the next test depends on.
    const std::pair<float, const char*> texts[] = {{0.0f, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    for (const auto& [fill, text] : texts) EXPECT_EQ(UILoading::PercentText(fill), text) << fill;
}

TEST_F(LoadingScreenTest, TheBarFollowsTheLoadAndTheSceneIsReleasedOnlyAtAFullBar) {
    // A slow bar, so that many frames with a partly filled bar are seen before the change.
    UILoading& loading = MakeLoading("Target", 0.6f);
    // The bar, its text and the marker outlive the loading scene, to be read after the change.
    const Ref<Image> bar = loading.LoadingImage;
    const Ref<Text> percent = loading.ProgressText;
    const Ref<SceneObject> dino = loading.DinoPos;
    for (SceneObject* kept : {&bar->Object(), &percent->Object(), dino.Get()}) {
        // They are children of the screen and would be destroyed along with it, so each is made a
        // root object before it is marked to survive.
        kept->SetParent(nullptr);
        DontDestroyOnLoad(kept);
    }
    // The cap of 600 frames turns a screen that never lets go into a failed check on the scene
    // name instead of an endless loop.
    int frames = 0;
    while (World().ActiveScene().Name() == "Start" && frames < 600) {
        World().Step();
        ++frames;
        const float fill = bar->FillAmount();
        // Bar, text and marker have to agree within the same frame. With a fill of 0.25 the text
        // is 25% and the marker stands at -300 + 150 = -150.
        EXPECT_EQ(percent->GetText(), UILoading::PercentText(fill));
        EXPECT_FLOAT_EQ(dino->LocalPosition().x, -300.0f + 600.0f * fill);
        EXPECT_FLOAT_EQ(dino->LocalPosition().y, 7.0f);
        EXPECT_FLOAT_EQ(dino->LocalPosition().z, 0.0f);
        if (World().ActiveScene().Name() == "Start") {
            // The scene is still the old one here, so a full bar would mean that a frame passed
            // between filling up and releasing. The assertion leaves the test at once, as later
            // frames would only repeat the failure.
            ASSERT_LT(fill, 1.0f) << "a full bar releases the scene in its own frame";
            EXPECT_NE(percent->GetText(), "100%");
        }
    }
    // 0.6 fill units a second: the scene comes in with the frame that fills the bar.
    EXPECT_EQ(World().ActiveScene().Name(), "Target");
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    EXPECT_EQ(percent->GetText(), "100%");
    // 1 / 0.6 is about 1.67 seconds, or 100 frames at 60 steps a second; the margin of 5 allows
    // for the frames in which the load starts and ends.
    EXPECT_NEAR(frames, 100, 5);
    // The marker object is in Target.json alone, so finding it shows that the content came in and
    // not just the name.
    EXPECT_NE(SceneObject::FindByName("Marker"), nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(LoadingScreenTest, WithShowAdsOffThePacingIsNeverAskedAndNoAdShows) {
    // Both counters are remembered because a question to the pacing leaves a trace in them: a
    // refusal raises ShowAdsNumber and a granted show raises CurrentAdsNumber.
    const int current = PrefsKey::CurrentAdsNumber, shown = PrefsKey::ShowAdsNumber;
    // Without a ready ad the last check would say nothing about whether one was shown.
    ASSERT_TRUE(ads->IsInterstitialReady());
    MakeLoading("Target");
    RunUntilSceneChanges(10);
    EXPECT_EQ(World().ActiveScene().Name(), "Target");
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, current);
    EXPECT_EQ(PrefsKey::ShowAdsNumber, shown);
    EXPECT_TRUE(ads->IsInterstitialReady()); // not shown
}

TEST_F(LoadingScreenTest, AnyEndOfTheVideoReleasesTheSceneAndReloadsThePlacement) {
    struct Case {
        const char* name;
        bool showSucceeds;
        VideoAdsShowCompletionState state;
    };
    // In the first row the show itself fails; in the others it runs and ends in one of the three
    // completion states. The screen must go on to its target in all four.
    const Case cases[] = {{"fails", false, VideoAdsShowCompletionState::COMPLETED},
                          {"skipped", true, VideoAdsShowCompletionState::SKIPPED},
                          {"unknown", true, VideoAdsShowCompletionState::UNKNOWN},
                          {"completed", true, VideoAdsShowCompletionState::COMPLETED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left "Target" active, and RunUntilSceneChanges returns at once unless
        // the scene is "Start".
        World().Scenes().LoadNow("Start");
        platform::ads::MobileAds::Script().interstitial.fill = false; // only the video can show
        // SetUp already loaded an interstitial. Turning fill off affects later loads only, so the
        // loaded one has to be thrown away as well.
        ads->interstitial->Destroy();
        auto& video = platform::ads::VideoAds::Script().Placement("video");
        video.showSucceeds = c.showSucceeds;
        video.completion = c.state;
        World().StepSeconds(1.0);
        ASSERT_TRUE(ads->IsVideoReady());
        ASSERT_FALSE(ads->IsInterstitialReady());
        PrefsKey::CurrentAdsNumber = PrefsKey::ShowAdsNumber = 1; // the pacing allows the next occasion
        MakeLoading("Target", 2.0f, true);
        RunUntilSceneChanges(10);
        EXPECT_EQ(World().ActiveScene().Name(), "Target");
        EXPECT_EQ(PrefsKey::CurrentAdsNumber, 2); // one show counted
        // The shown video is used up and not yet replaced at the moment the scene changes; the
        // second stepped afterwards gives the reload time to finish.
        EXPECT_FALSE(platform::ads::VideoAds::IsLoaded("video"));
        World().StepSeconds(1.0);
        EXPECT_TRUE(platform::ads::VideoAds::IsLoaded("video")) << "the placement is loaded again";
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(LoadingScreenTest, ALoadingScreenNeverHangs) {
    struct Case {
        const char* name;
        std::string target;
        float speed;
        const char* ad; // "", "interstitial" or "video": that show never ends
        bool brokenHub;
        std::string scene; // where the run ends up ("" for a quit)
        LogLevel level;
        const char* line;
    };
    // Comparisons with NaN are false, so a plain check for speed <= 0 would let it through. Its
    // row expects just the start of the message, leaving out the printed value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"speed 0", "Target", 0.0f, "", false, "Target", LogLevel::Error,
         "loading screen of scene 'Start': ProgressBarSpeed must be a positive number, not 0; using 2"},
        {"speed -1", "Target", -1.0f, "", false, "Target", LogLevel::Error, "must be a positive number, not -1"},
        {"speed not a number", "Target", nan, "", false, "Target", LogLevel::Error, "must be a positive number"},
        {"unknown scene", "NoSuchScene", 2.0f, "", false, "PrepareScene", LogLevel::Error,
         "scene 'NoSuchScene' could not be loaded (there is no such scene); going back to 'PrepareScene'"},
        {"bad content", "Broken", 2.0f, "", false, "PrepareScene", LogLevel::Error,
         "scene 'Broken' could not be loaded (its content could not be loaded); going back to 'PrepareScene'"},
        {"the hub itself fails", "Broken", 2.0f, "", true, "", LogLevel::Error,
         "scene 'PrepareScene' could not be loaded (its content could not be loaded); quitting"},
        {"an interstitial that never closes", "Target", 2.0f, "interstitial", false, "Target", LogLevel::Warning,
         "the advertisement has not ended 30 s after its show; loading 'Target' without it"},
        {"a video that never ends", "Target", 2.0f, "video", false, "Target", LogLevel::Warning,
         "the advertisement has not ended 30 s after its show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a restarted world, so what SetUp did after the base class, loading "Start"
        // and creating the ad manager, is repeated by hand below.
        Restart();
        // The hub is spoiled before the run, so that the fallback from "Broken" fails too and
        // quitting is all that is left.
        if (c.brokenHub) Write("Scenes/PrepareScene.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
        World().Scenes().LoadNow("Start");
        ads = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"))->GetComponent<MobileAdsManager>();
        if (*c.ad) {
            const bool video = std::string(c.ad) == "video";
            // Just one of the two kinds gets filled, which decides what the screen can show. A
            // duration of 1e9 seconds lies far beyond the 60-second limit, so the show cannot end
            // by itself.
            platform::ads::MobileAds::Script().interstitial.fill = !video;
            platform::ads::MobileAds::Script().interstitial.showDuration = 1e9;
            platform::ads::VideoAds::Script().Placement("video").fill = video;
            platform::ads::VideoAds::Script().Placement("video").showDuration = 1e9;
        }
        World().StepSeconds(1.0);
        PrefsKey::CurrentAdsNumber = PrefsKey::ShowAdsNumber = 1;
        MakeLoading(c.target, c.speed, *c.ad != '\0');
        const double took = RunUntilSceneChanges(60);
        // On a quit "Start" is still active, and the run ended through the quit request rather
        // than a change of scene.
        if (c.scene.empty()) {
            EXPECT_TRUE(Application::QuitRequested());
        } else {
            EXPECT_EQ(World().ActiveScene().Name(), c.scene);
        }
        EXPECT_TRUE(Log::Contains(c.line, c.level)) << c.line;
        if (*c.ad) {
            EXPECT_NEAR(took, 31.0, 1.0); // the bar's half second, then the 30 s
            // The manager outlives the screen. A handler left behind after the timeout would still
            // be called for a screen that is gone if the ad closed later.
            EXPECT_EQ(ads->InterstitialClosed.SubscriberCount(), 0u);
        }
        // The file stays on disk after this row, so the good hub is put back for whatever loads it
        // next.
        if (c.brokenHub) Write("Scenes/PrepareScene.json", R"({"objects": [{"name": "Hub"}]})");
    }
}

TEST_F(LoadingScreenTest, AnEmptyTargetShowsATipAndTheBarAndLoadsNothing) {
    UILoading& loading = MakeLoading("");
    // At speed 2 the bar could have filled six times over in three seconds, so the 0% below means
    // that it is held, not that it is slow.
    World().StepSeconds(3.0);
    EXPECT_EQ(World().ActiveScene().Name(), "Start");
    EXPECT_EQ(loading._asyncOperation, nullptr);
    // The test does not fix which tip is picked, so either text will do.
    const std::string tip = loading.PointsText->GetText();
    EXPECT_TRUE(tip == "Sliding screen to rotate camera" || tip == "Use props in time") << tip;
    EXPECT_EQ(loading.ProgressText->GetText(), "0%");
}

// ---------------------------------------------------------------- the fade overlay

class FadeOverlayTest : public LoadingScreenTest {
protected:
    // The clips text is spliced in behind the "Idle" state, so it must be empty or begin with a
    // comma, and hold further states in JSON. The panel starts inactive to make its activation by
    // a fade visible.
    UILoadAnimator& MakeOverlay(const std::string& clips) {
        auto graph = std::make_shared<AnimatorController>();
        graph->LoadFromText(R"({"parameters": [{"name": "FadeIn", "type": "trigger"}, {"name": "FadeOut", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "default": "Idle", "states": [{"name": "Idle"})" + clips + "]}]}");
        SceneObject* root = SceneObject::Create("Fade");
        SceneObject* panel = SceneObject::Create("Panel_Load");
        panel->SetParent(root);
        panel->SetActive(false);
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(graph);
        auto* overlay = root->AddComponent<UILoadAnimator>();
        overlay->Ani = animator;
        overlay->Panel_Load = panel;
        return *overlay;
    }
};

TEST_F(FadeOverlayTest, TheLastFadeClipOfTheGraphSetsTheLengthWhateverNameIsAsked) {
    struct Case {
        const char* name;
        std::string clips;
        float length;
    };
    // The expected length is that of the last state playing a fade clip plus half a second. With
    // "Out" at 2 and then "In" at 0.75 it is 0.75 + 0.5 = 1.25; "Blink" does not count, which
    // leaves 0 + 0.5.
    const Case cases[] = {
        {"no clip", "", 0.5f},
        {"one clip", R"(, {"name": "In", "clip": "FadeIn", "length": 1})", 1.5f},
        {"both clips", R"(, {"name": "Out", "clip": "FadeOut", "length": 2}, {"name": "In", "clip": "FadeIn", "length": 0.75})",
         1.25f},
        {"other clips only", R"(, {"name": "Blink", "clip": "Blink", "length": 3})", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UILoadAnimator& overlay = MakeOverlay(c.clips);
        EXPECT_FLOAT_EQ(overlay.GetAnimationClipLength("FadeIn"), c.length);
        EXPECT_FLOAT_EQ(overlay.GetAnimationClipLength("FadeOut"), c.length);
        EXPECT_FLOAT_EQ(overlay.GetAnimationClipLength("Anything"), c.length);
        EXPECT_EQ(UILoadAnimator::Instance.Get(), &overlay);
        // Destroyed at once because no step follows in which a deferred destruction could happen,
        // and the next row expects Instance to be its own overlay.
        DestroyImmediate(&overlay.Object());
    }
    EXPECT_TRUE(Log::Contains("time == 0"));
    // The log has the clip's own length, before the half second is added.
    EXPECT_TRUE(Log::Contains("time == 0.75"));
}

TEST_F(FadeOverlayTest, FadesInAndOutOnTheGameClockAndLoadsBehindTheOverlay) {
    UILoadAnimator& overlay = MakeOverlay(R"(, {"name": "In", "clip": "FadeIn", "length": 1})");
    const Ref<SceneObject> panel = overlay.Panel_Load;
    overlay.FadeInAction(true, 0.5f); // fades out after 1.5 + 0.5 s, hides 1.5 s later
    EXPECT_TRUE(panel->ActiveSelf());
    // The fade-out is due at 2.0 seconds: at 1.9 the hiding is not yet scheduled, at 2.1 it is,
    // and at 3.7 it has happened, being due at 3.5.
    World().StepSeconds(1.9);
    EXPECT_FALSE(overlay.IsInvoking("AutoHide"));
    World().StepSeconds(0.2);
    EXPECT_TRUE(overlay.IsInvoking("AutoHide"));
    World().StepSeconds(1.6);
    EXPECT_FALSE(panel->ActiveSelf());

    // Loading without auto-hide: the scene comes in after the fade length, and the overlay (of the old
    // scene) is gone with it; Instance reads as missing and the scene manager no longer calls it.
    overlay.LoadScene("Target", false);
    EXPECT_TRUE(overlay.isAutoFadeOut);
    // The one-second clip gives a fade of 1.5 seconds, so the scene is still the old one at 1.4
    // and the new one at 1.6.
    World().StepSeconds(1.4);
    EXPECT_EQ(World().ActiveScene().Name(), "Start");
    World().StepSeconds(0.2);
    EXPECT_EQ(World().ActiveScene().Name(), "Target");
    EXPECT_FALSE(UILoadAnimator::Instance);
    // One more scene change, since that is when a subscription left by the destroyed overlay would
    // be called and could log an error.
    World().Scenes().LoadNow("Start");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace

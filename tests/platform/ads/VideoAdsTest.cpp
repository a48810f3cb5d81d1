/*
 * Checks the video ads wrapper through a component that implements its three listener interfaces
 * and writes each callback down as a line of text. The tests initialise with a game identifier,
 * script a placement's outcome, load and show it, and step the world so that the callbacks arrive.
 * A placement has to be loaded before every show, and loads fail until initialisation has
 * succeeded. Unlike the mobile ads callbacks, which may come on a worker, these must come on the
 * main thread, and a destroyed listener must not be called.
 */
#include "platform/ads/VideoAds.h"

#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using namespace platform::ads;

namespace {

// Records every callback of the video SDK, with the thread it came on.
class VideoRecorder : public Component,
                      public IVideoAdsInitializationListener,
                      public IVideoAdsLoadListener,
                      public IVideoAdsShowListener {
    ENGINE_TYPE(VideoRecorder, Component)
public:
    std::vector<std::string> heard;
    bool offMainThread = false;
    void Note(std::string line) {
        // Sticky: one callback on another thread keeps the flag set, however many come on the
        // right one afterwards.
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        heard.push_back(std::move(line));
    }
    void OnInitializationComplete() override { Note("init complete"); }
    void OnInitializationFailed(VideoAdsInitializationError e, const std::string& m) override {
        Note(std::string("init failed ") + ToString(e) + ": " + m);
    }
    void OnVideoAdsAdLoaded(const std::string& p) override { Note("loaded " + p); }
    // The message is left out here and for failed shows, so the expected lines hold just the
    // placement and the error name. A failed initialisation keeps its message.
    void OnVideoAdsFailedToLoad(const std::string& p, VideoAdsLoadError e, const std::string&) override {
        Note("load failed " + p + " " + ToString(e));
    }
    void OnVideoAdsShowFailure(const std::string& p, VideoAdsShowError e, const std::string&) override {
        Note("show failed " + p + " " + ToString(e));
    }
    void OnVideoAdsShowStart(const std::string& p) override { Note("start " + p); }
    void OnVideoAdsShowClick(const std::string& p) override { Note("click " + p); }
    void OnVideoAdsShowComplete(const std::string& p, VideoAdsShowCompletionState s) override {
        Note("complete " + p + " " + ToString(s));
    }
    // Taken when the component is constructed, which SetUp does on the test's own thread; Note()
    // compares against it.
    std::thread::id mainThread = std::this_thread::get_id();
};
ENGINE_REGISTER(VideoRecorder)

class VideoAdsTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The recorder lives on the "Hub" object, so this raw pointer is valid only until that
        // object is destroyed.
        recorder = SceneObject::Create("Hub")->AddComponent<VideoRecorder>();
    }
    // Clears the record at the end, so a test's expected list starts after "init complete" and
    // after any earlier failure.
    void Initialise() {
        VideoAds::Initialize("game-1", false, recorder);
        World().StepSeconds(0.2);
        ASSERT_TRUE(VideoAds::IsInitialized());
        recorder->heard.clear();
    }
    VideoRecorder* recorder = nullptr;
};

TEST_F(VideoAdsTest, PlacementsLoadAndShowOnceWithListenersOnTheMainThread) {
    // Pins the numeric values as well as the names, so that reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(VideoAdsShowCompletionState::SKIPPED), 0);
    EXPECT_EQ(static_cast<int>(VideoAdsShowCompletionState::COMPLETED), 1);
    EXPECT_EQ(static_cast<int>(VideoAdsShowCompletionState::UNKNOWN), 2);
    VideoAds::Initialize("game-1", false, recorder);
    EXPECT_FALSE(VideoAds::IsInitialized());
    World().StepSeconds(0.2);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"init complete"}));
    EXPECT_EQ(VideoAds::GameId(), "game-1");

    // Scripts are kept per placement: "video" stays at its defaults while "rewardedVideo" reports
    // a click and a skipped end.
    VideoAds::Script().Placement("rewardedVideo").click = true;
    VideoAds::Script().Placement("rewardedVideo").completion = VideoAdsShowCompletionState::SKIPPED;
    VideoAds::Load("rewardedVideo", recorder);
    VideoAds::Load("video", recorder);
    World().StepSeconds(0.6);
    EXPECT_TRUE(VideoAds::IsLoaded("video"));
    VideoAds::Show("video", recorder);
    EXPECT_FALSE(VideoAds::IsLoaded("video")); // must be loaded again before the next show
    VideoAds::Show("rewardedVideo", recorder);
    // Long enough for both shows to finish. "video" was shown first, so it starts and completes
    // first in the list below.
    World().StepSeconds(1.1);
    // The earlier show used up the load, so this one fails with NotReady instead of starting.
    VideoAds::Show("video", recorder);
    World().Step();
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{
                                   "init complete", "loaded rewardedVideo", "loaded video", "start video",
                                   "start rewardedVideo", "click rewardedVideo", "complete video COMPLETED",
                                   "complete rewardedVideo SKIPPED", "show failed video NotReady"}));
    EXPECT_FALSE(recorder->offMainThread);
}

TEST_F(VideoAdsTest, ScriptedFailuresReachTheirListeners) {
    VideoAds::Initialize("", false, recorder);
    World().StepSeconds(0.2);
    EXPECT_EQ(recorder->heard,
              (std::vector<std::string>{"init failed InvalidArgument: The game identifier is empty"}));
    // After the failed initialisation a load is still answered, with NotInitialized.
    VideoAds::Load("video", recorder);
    World().StepSeconds(0.6);
    EXPECT_EQ(recorder->heard.back(), "load failed video NotInitialized");

    // A failed initialisation is not final: a second call with a valid identifier succeeds.
    Initialise();
    // The two placements fail at different stages: "video" gets no fill when loading, while
    // "rewardedVideo" loads and then fails when shown.
    VideoAds::Script().Placement("video").fill = false;
    VideoAds::Script().Placement("rewardedVideo").showSucceeds = false;
    VideoAds::Load("video", recorder);
    VideoAds::Load("rewardedVideo", recorder);
    World().StepSeconds(0.6);
    VideoAds::Show("rewardedVideo", recorder);
    World().Step();
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{"load failed video NoFill", "loaded rewardedVideo",
                                                         "show failed rewardedVideo InternalError"}));
}

TEST_F(VideoAdsTest, AListenerDestroyedBeforeItsCallbackIsNotCalled) {
    Initialise();
    VideoAds::Load("video", recorder);
    World().StepSeconds(0.6);
    VideoAds::Show("video", recorder);
    // Destroys the listener right after Show, while the end of the show is still to come.
    // `recorder` dangles from here on, so the last check asks VideoAds instead.
    DestroyImmediate(&recorder->Object());
    World().StepSeconds(1.2); // would touch the destroyed listener
    EXPECT_FALSE(VideoAds::IsLoaded("video"));
}

} // namespace

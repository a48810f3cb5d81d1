/*
 * Drives the mobile ads wrapper frame by frame in a test world and checks which callbacks come, in
 * what order and on which thread. Outcomes are scripted through MobileAds::Script(); the tests
 * then load and show ads, step the world so that the answers can arrive, and compare the recorded
 * texts with an expected list. A load succeeds only once initialisation has completed, so most
 * tests begin by stepping until IsInitialized() holds. Callbacks may come on a worker thread,
 * while work handed to MainThreadExecutor runs on the main thread in a later frame.
 */
#include "platform/ads/MobileAds.h"

#include "engine/core/Time.h"
#include "platform/ads/AdsSystem.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/MainThreadExecutor.h"
#include "platform/ads/RewardedAd.h"
#include "tests/support/WorldTest.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using namespace platform::ads;

namespace {

class MobileAdsTest : public primeval::testing::WorldTest {
protected:
    // Steps frames until `done` holds; false after `limit` frames.
    template <class F>
    bool StepUntil(F done, int limit = 600) {
        // `done` is checked before a frame is stepped, so a condition that already holds costs no
        // frame. The limit turns a condition that never comes true into a false result instead of
        // an endless loop.
        for (int i = 0; i < limit && !done(); ++i) World().Step();
        return done();
    }
    // Passes an empty callback and polls IsInitialized() instead. A failed ASSERT returns from
    // this helper alone; the calling test goes on.
    void InitialiseNow() {
        MobileAds::Initialize({});
        ASSERT_TRUE(StepUntil([] { return MobileAds::IsInitialized(); }));
    }
};

TEST_F(MobileAdsTest, CallbacksMayComeOnAWorkerAndPostedWorkRunsOnTheMainThreadInALaterFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id callbackThread, workThread;
    // -1 stands for "has not run yet", so a value of 0 or more shows that the lambda ran, and in
    // which frame.
    std::int64_t callbackFrame = -1, workFrame = -1;
    bool workRanInsideCallback = false;
    MobileAds::SetRequestConfiguration({{"SIMULATOR", "device-1"}, ChildDirectedTreatment::Unspecified});
    MobileAds::Initialize([&](const InitializationStatus& status) {
        EXPECT_TRUE(status.complete);
        callbackThread = std::this_thread::get_id();
        callbackFrame = Time::FrameCount();
        EXPECT_FALSE(MainThreadExecutor::IsMainThread());
        MainThreadExecutor::ExecuteInUpdate([&] {
            workThread = std::this_thread::get_id();
            workFrame = Time::FrameCount();
        });
        // Read right after posting, still inside the callback: workFrame would be set by now if
        // ExecuteInUpdate ran the work inline.
        workRanInsideCallback = workFrame >= 0;
    });
    ASSERT_TRUE(StepUntil([&] { return workFrame >= 0; }));
    EXPECT_NE(callbackThread, mainThread);
    EXPECT_EQ(workThread, mainThread);
    EXPECT_FALSE(workRanInsideCallback);
    EXPECT_GT(workFrame, callbackFrame);
    // The two device ids were set before Initialize and must still be there after it.
    EXPECT_EQ(MobileAds::GetRequestConfiguration().testDeviceIds.size(), 2u);

    // Work posted on the main thread during a frame waits for the next one too.
    std::int64_t postedIn = Time::FrameCount(), ranIn = -1;
    MainThreadExecutor::ExecuteInUpdate([&] { ranIn = Time::FrameCount(); });
    EXPECT_EQ(ranIn, -1);
    // One Step advances the frame count by one, so work posted in frame 10 has to run in frame 11.
    World().Step();
    EXPECT_EQ(ranIn, postedIn + 1);

    // Scripted for the main thread, the callback comes there.
    MobileAds::Script().interstitial.thread = CallbackThread::Main;
    auto ad = InterstitialAd::Create("unit");
    std::thread::id loadedOn;
    // The listener is attached before LoadAd, so that the answer cannot be missed.
    ad->OnAdLoaded.AddListener([&] { loadedOn = std::this_thread::get_id(); });
    ad->LoadAd({});
    ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
    EXPECT_EQ(loadedOn, mainThread);
}

TEST_F(MobileAdsTest, WorkStillQueuedWhenTheWorldEndsIsDropped) {
    bool ran = false;
    MainThreadExecutor::ExecuteInUpdate([&] { ran = true; });
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 1u);
    // Restart ends this world and starts another. The Step after it gives the new world the chance
    // to run leftovers, so a false `ran` means the work was dropped and not just late.
    Restart();
    World().Step();
    EXPECT_FALSE(ran);
    EXPECT_EQ(MainThreadExecutor::PendingCount(), 0u);
}

TEST_F(MobileAdsTest, FullScreenAdsLoadShowAndCloseAsScripted) {
    // With frames of 0.1 seconds, StepSeconds(0.6) below is about six frames, enough for a
    // scripted load to be answered.
    World().SetFrameTime(0.1);
    InitialiseNow();
    // One scripted run of a full-screen ad. `expected` is the whole list of callbacks in order, so
    // an extra or repeated callback fails the case as surely as a lost one.
    struct Case {
        const char* name;
        bool rewarded;
        bool earn;
        bool fill;
        bool showSucceeds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"interstitial", false, false, true, true, {"loaded", "opening", "closed"}},
        {"rewarded, earned", true, true, true, true, {"loaded", "opening", "reward coins 1", "closed"}},
        {"rewarded, not earned", true, false, true, true, {"loaded", "opening", "closed"}},
        {"no fill", true, true, false, true, {"failed to load: No fill"}},
        {"show fails", false, false, true, false, {"loaded", "failed to show: The ad could not be shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reference, so the settings reach the script that the ads read. The fields are written
        // anew for every case because the script outlives the loop pass: the refused fill of one
        // case would otherwise carry over to the next.
        AdFormatScript& script = c.rewarded ? MobileAds::Script().rewarded : MobileAds::Script().interstitial;
        script.fill = c.fill;
        script.showSucceeds = c.showSucceeds;
        script.earnReward = c.earn;
        script.showDuration = 2.0;
        std::vector<std::string> heard;
        std::shared_ptr<FullScreenAd> ad;
        if (c.rewarded) {
            // The reward event belongs to RewardedAd and not to the shared base, so its listener
            // is attached before the pointer is stored as a FullScreenAd.
            auto r = RewardedAd::Create("rewarded-unit");
            r->OnUserEarnedReward.AddListener([&](const Reward& w) {
                heard.push_back("reward " + w.type + " " + std::to_string(static_cast<int>(w.amount)));
            });
            ad = r;
        } else {
            ad = InterstitialAd::Create("interstitial-unit");
        }
        ad->OnAdLoaded.AddListener([&] { heard.push_back("loaded"); });
        ad->OnAdFailedToLoad.AddListener(
            [&](const AdError& e) { heard.push_back("failed to load: " + e.GetMessage()); });
        ad->OnAdOpening.AddListener([&] { heard.push_back("opening"); });
        ad->OnAdClosed.AddListener([&] { heard.push_back("closed"); });
        ad->OnAdFailedToShow.AddListener(
            [&](const AdError& e) { heard.push_back("failed to show: " + e.GetMessage()); });

        ad->LoadAd({});
        // LoadAd only starts the load; the ad cannot be ready before a frame has been stepped.
        EXPECT_FALSE(ad->IsLoaded());
        World().StepSeconds(0.6);
        // The "no fill" case ends here: the failure must be the single entry, and there is nothing
        // to show.
        if (!ad->IsLoaded()) {
            EXPECT_EQ(heard, c.expected);
            continue;
        }
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()); // shown once per load
        // The show is scripted to last 2.0 seconds. After 1.0 it is still open; 1.2 more makes
        // 2.2, past the end, so "closed" must have come by then. In the "show fails" case the last
        // entry is the failure, which passes this check too.
        World().StepSeconds(1.0);
        EXPECT_NE(heard.back(), "closed"); // open for the show's duration
        World().StepSeconds(1.2);
        EXPECT_EQ(heard, c.expected);
    }
}

// The owner of a full-screen ad requests the next one from the closed callback, which may come on
// a worker thread: it destroys and releases the closed ad there and creates and loads a fresh one.
TEST_F(MobileAdsTest, AClosedAdIsReplacedFromItsOwnCallbackOnAWorker) {
    InitialiseNow();
    std::shared_ptr<InterstitialAd> current;
    std::vector<std::string> heard;
    int created = 0;
    // A std::function, because the closed listener has to call the same function again by name. It
    // captures the locals above by reference, so they must outlive the ads' callbacks.
    std::function<void()> request = [&] {
        ++created;
        if (current) current->Destroy();
        current = InterstitialAd::Create("interstitial-unit"); // the closed ad's last owner lets go
        current->OnAdLoaded.AddListener([&] { heard.push_back("loaded"); });
        // The thread is noted first and request() comes last, because request() lets go of the
        // very ad whose listener is running.
        current->OnAdClosed.AddListener([&] {
            heard.push_back(MainThreadExecutor::IsMainThread() ? "closed on main" : "closed on worker");
            request();
        });
        current->LoadAd({});
    };
    request();
    ASSERT_TRUE(StepUntil([&] { return current->IsLoaded(); }));
    current->Show();
    // The count shows that the closed callback made the replacement; IsLoaded() then waits for the
    // replacement's own load. Neither condition is enough alone.
    ASSERT_TRUE(StepUntil([&] { return created == 2 && current->IsLoaded(); }));
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed on worker", "loaded"}));
    // An ad created and loaded from a worker callback can be shown from the main thread like the
    // first one.
    current->Show();
    EXPECT_TRUE(current->IsShowing());
}

TEST_F(MobileAdsTest, LoadsFailWithoutInitialisationOrUnitAndDestroyedAdsStaySilent) {
    std::vector<std::string> heard;
    auto early = InterstitialAd::Create("unit");
    early->OnAdFailedToLoad.AddListener([&](const AdError& e) { heard.push_back(e.GetMessage()); });
    // Loading before initialisation is reported through the failure callback, with a message that
    // names the cause.
    early->LoadAd({});
    World().StepSeconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"The mobile ads SDK is not initialised"}));

    InitialiseNow();
    heard.clear();
    // Create accepts an empty unit identifier; the error comes with the load.
    auto nameless = RewardedAd::Create("");
    nameless->OnAdFailedToLoad.AddListener([&](const AdError& e) { heard.push_back(e.GetMessage()); });
    nameless->LoadAd({});
    World().StepSeconds(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"The ad unit identifier is empty"}));

    auto gone = InterstitialAd::Create("unit");
    gone->OnAdLoaded.AddListener([&] { heard.push_back("loaded after destroy"); });
    gone->LoadAd({});
    // Two ways to give up an ad while its load is under way: Destroy() with the pointer still
    // held, and below, releasing the last pointer without Destroy().
    gone->Destroy();
    auto released = InterstitialAd::Create("unit");
    released->OnAdLoaded.AddListener([&] { heard.push_back("loaded after release"); });
    released->LoadAd({});
    released.reset();
    World().StepSeconds(1.0);
    // The one entry is the empty-unit error from above, so neither abandoned ad called its
    // listener. The pending count shows that their loads left nothing queued.
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(AdsSystem::Instance().PendingCount(), 0u);
}

TEST_F(MobileAdsTest, BannerLoadsVisibleAndIsShownAndHiddenOnDemand) {
    InitialiseNow();
    auto banner = BannerView::Create(
        "banner-unit", AdSize::CurrentOrientationAnchoredAdaptive(AdSize::FullWidth), AdPosition::Bottom);
    // Atomic because the callback may raise it on a worker thread while the test reads it on the
    // main thread.
    std::atomic<int> loads = 0;
    banner->OnAdLoaded.AddListener([&] {
        ++loads;
        banner->Hide(); // a callback may switch the banner, on whatever thread it comes
    });
    banner->LoadAd({});
    EXPECT_FALSE(banner->IsShowing());
    World().StepSeconds(1.0);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(banner->IsLoaded());
    // Loaded but not showing: the Hide() in the callback took effect. Show() below then brings the
    // banner back without another load.
    EXPECT_FALSE(banner->IsShowing());
    banner->Show();
    EXPECT_TRUE(banner->IsShowing());
    EXPECT_EQ(banner->Size().width, AdSize::FullWidth);
    EXPECT_EQ(banner->Position(), AdPosition::Bottom);
    banner->Destroy();
    EXPECT_FALSE(banner->IsShowing());
}

} // namespace

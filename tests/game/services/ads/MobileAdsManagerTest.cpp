/*
 * Drives the ads manager from its content template against scripted ad services and checks it
 * through its public state, its events and exact log lines. A test sets the device clock and the
 * service scripts, instantiates the manager, then steps simulated time so that loads, shows and
 * closes can finish. Scripts are read when the ad work happens, so one that should affect the
 * start-up loads has to be set before the manager starts. Close callbacks may come from a worker
 * thread and leave a flag, which a later frame turns into an event for the subscribed listeners.
 */
#include "game/services/ads/MobileAdsManager.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/ads/MainThreadExecutor.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using namespace platform::ads;

namespace {

// A component that counts the close events it hears.
class CloseListener : public Component {
    ENGINE_TYPE(CloseListener, Component)
public:
    int heard = 0;
    // Latches: one call off the main thread turns it false for good, so a later good call cannot
    // hide it.
    bool onMainThread = true;
    void Hear() {
        ++heard;
        onMainThread = onMainThread && MainThreadExecutor::IsMainThread();
    }
    static void Reflect(TypeBuilder<CloseListener>&) {}
};
ENGINE_REGISTER(CloseListener)

class MobileAdsManagerTest : public primeval::testing::WorldTest {
protected:
    // The base set-up comes first because the world has to exist before its frame time is set. The
    // date lies outside 5 to 7 July 2021, so the date gate is open unless a test moves the clock.
    void SetUp() override {
        WorldTest::SetUp();
        World().SetFrameTime(1.0 / 60.0);
        DeviceClock::Set({2026, 3, 14, 12, 0, 0});
    }
    // The first scene's manager from content, started and with every ad loaded.
    MobileAdsManager& Start() {
        SceneObject* o = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"));
        MobileAdsManager* m = o->GetComponent<MobileAdsManager>();
        // One simulated second, about 60 frames, covers start-up and the loads at their default
        // latency. Tests that need a load to fail or to be gated change the script or the clock
        // before calling this.
        World().StepSeconds(1.0);
        return *m;
    }
    // Counts whole-line matches only, over everything logged since the last clear. A text that is
    // merely part of a longer line does not count, unlike with Log::Contains as used for partial
    // messages below.
    static std::size_t Lines(std::string_view text) {
        std::size_t n = 0;
        for (const LogLine& l : Log::Lines()) n += l.text == text;
        return n;
    }
    CloseListener& Listener(const char* name = "Listener") {
        return *SceneObject::Create(name)->AddComponent<CloseListener>();
    }
    // The listener is both the owner that keys the subscription and the target captured by
    // reference, so the callback must not outlive it; the event drops it along with its object.
    static void Subscribe(AdClosedEvent& event, CloseListener& l) {
        event.Subscribe(l, [&l] { l.Hear(); });
    }
};

TEST_F(MobileAdsManagerTest, StartUpRequestsEveryFormatAndASecondManagerDestroysItself) {
    MobileAdsManager& m = Start();
    EXPECT_EQ(MobileAdsManager::Instance.Get(), &m);
    EXPECT_TRUE(m.AdsInitComplete);
    EXPECT_EQ(MobileAds::GetRequestConfiguration().testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", "placeholder-test-device-1", "placeholder-test-device-2"}));
    EXPECT_EQ(VideoAds::GameId(), "placeholder-game-id");
    EXPECT_FALSE(VideoAds::IsTestMode());
    // The interstitial after the bottom banner, then the rewarded ad; the rewarded placement before "video".
    auto inOrder = [](std::vector<std::string> texts) {
        // Keeps just the log lines that are among the given texts and compares the whole sequence,
        // so a repeat fails as well as a wrong order: A, B, A does not equal {A, B}.
        std::vector<std::string> seen;
        for (const LogLine& l : Log::Lines())
            if (std::find(texts.begin(), texts.end(), l.text) != texts.end()) seen.push_back(l.text);
        return seen == texts;
    };
    EXPECT_TRUE(inOrder({"RequestInterstitial", "RequestRewardedAd"}));
    EXPECT_TRUE(inOrder({"Init Success", "LoadRewardedAd", "LoadNonRewardedAd"}));
    EXPECT_EQ(Lines("HandleAdLoaded Down event received"), 1u);
    EXPECT_TRUE(m.IsInterstitialReady());
    EXPECT_TRUE(m.IsRewardedAdReady());
    EXPECT_TRUE(m.IsVideoReady());
    EXPECT_TRUE(m.IsRewardedVideoReady());
    EXPECT_TRUE(m.IsCanShowReward());
    ASSERT_TRUE(m.bannerViewDown);
    EXPECT_FALSE(m.bannerViewDown->IsShowing()); // loaded at start-up, hidden until asked for
    EXPECT_FALSE(m.bannerViewTop);

    // The first scene loaded again: its manager goes, the first one stays and keeps its ads.
    SceneObject* again = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"));
    // Taken before stepping, because the object destroys itself during those frames. The reference
    // then tests false, where the raw pointer would dangle.
    Ref<SceneObject> second(again);
    World().StepSeconds(1.0);
    EXPECT_FALSE(second);
    EXPECT_EQ(MobileAdsManager::Instance.Get(), &m);
    EXPECT_EQ(FindObjectsOfType<MobileAdsManager>().size(), 1u);
    // Still the one request from the first manager's start, so the second one went away without
    // asking for an ad.
    EXPECT_EQ(Lines("RequestInterstitial"), 1u);
    EXPECT_TRUE(m.IsInterstitialReady());
}

TEST_F(MobileAdsManagerTest, AnOutstandingRequestBlocksTheNextUntilSixHundredSeconds) {
    MobileAdsManager& m = Start();
    World().StepSeconds(2.0); // the game clock well past 0
    struct Case {
        bool rewarded;
        bool loading;
        float age;
        bool requests;
    };
    // The pairs at 599 and 600 seconds pin the limit as inclusive: a request 599 seconds old still
    // blocks, one exactly 600 seconds old no longer does. An idle manager requests even at age 0.
    const Case cases[] = {
        {false, true, 0.0f, false},   {false, true, 599.0f, false}, {false, true, 600.0f, true},
        {false, false, 0.0f, true},   {true, true, 0.0f, false},    {true, true, 599.0f, false},
        {true, true, 600.0f, true},   {true, false, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rewarded ? "rewarded" : "interstitial") + (c.loading ? " loading " : " idle ") +
                     std::to_string(c.age));
        Log::Clear();
        // No frame is stepped within a case, so the game time stays at this value and the stored
        // request time can be compared exactly. With the clock near 3, an age of 600 stores about
        // -597.
        const float now = Time::GameTime();
        if (c.rewarded) {
            m.IsRewardAdLoading = c.loading;
            m.beforeRewardAdTime = now - c.age;
            auto before = m.rewardedAd;
            m.RequestRewardedAd();
            EXPECT_EQ(m.rewardedAd != before, c.requests);
            EXPECT_EQ(Lines("RewardedAd Is Loading"), c.requests ? 0u : 1u);
            EXPECT_EQ(Lines("RequestRewardedAd"), c.requests ? 1u : 0u);
            // True in both outcomes: a blocked call leaves the flag set, and a new request sets
            // it.
            EXPECT_TRUE(m.IsRewardAdLoading);
            EXPECT_EQ(m.beforeRewardAdTime, c.requests ? now : now - c.age);
        } else {
            m.IsInterstitialLoading = c.loading;
            m.beforeTime = now - c.age;
            // Holding the old ad keeps it alive after the manager replaces it, so its address
            // stays distinct and it can still be asked whether it was destroyed.
            auto before = m.interstitial;
            m.RequestInterstitial();
            EXPECT_EQ(m.interstitial != before, c.requests);
            if (c.requests) {
                EXPECT_TRUE(before->IsDestroyed()); // the old one goes before a new one
            }
            EXPECT_EQ(Lines("Interstitial Is Loading"), c.requests ? 0u : 1u);
            EXPECT_EQ(Lines("RequestInterstitial"), c.requests ? 1u : 0u);
            EXPECT_TRUE(m.IsInterstitialLoading);
        }
    }
}

TEST_F(MobileAdsManagerTest, AWorkerCloseRaisesOneEventOnTheMainThreadAfterTheNextRequest) {
    MobileAdsManager& m = Start();
    CloseListener& listener = Listener();
    auto shown = m.interstitial;
    // Both flags start at the opposite of what is expected, so the checks also fail if the close
    // callback never runs.
    bool closedOnWorker = false;
    bool requestedOnWorker = true;
    shown->OnAdClosed.AddListener([&] {
        closedOnWorker = !MainThreadExecutor::IsMainThread();
        // Looks at the manager from inside the close callback: a replaced ad or a raised closed
        // flag at this moment would mean the manager had already acted on the worker thread.
        requestedOnWorker = m.interstitial != shown || m.IsInterstitialClosed;
    });
    std::shared_ptr<InterstitialAd> atEvent;
    m.InterstitialClosed.Subscribe(listener, [&] {
        listener.Hear();
        atEvent = m.interstitial;
    });
    m.ShowInterstitial();
    World().StepSeconds(1.2);
    EXPECT_TRUE(closedOnWorker);
    EXPECT_FALSE(requestedOnWorker); // the callback only left a note
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(listener.onMainThread);
    ASSERT_TRUE(atEvent);
    EXPECT_NE(atEvent, shown); // the next one was requested before the event
    EXPECT_TRUE(shown->IsDestroyed());
    EXPECT_EQ(Lines("HandleInterstitialClosed event received"), 1u);
    // Gives the replacement ad time to load and shows that the closed flag was consumed, since
    // further frames raise no second event.
    World().StepSeconds(1.0);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(m.IsInterstitialReady());

    // Two closes noted before a frame make one event.
    m.IsInterstitialClosed = true;
    m.IsInterstitialClosed = true;
    World().Step();
    World().Step();
    EXPECT_EQ(listener.heard, 2);
}

TEST_F(MobileAdsManagerTest, ARewardedCloseIsRaisedEarnedOrNotAndTellsWhichItWas) {
    MobileAdsManager& m = Start();
    // The unearned round sits between two earned ones, so a reward left over from the first would
    // show in the second, and the third proves that it can be earned again.
    for (bool earn : {true, false, true}) {
        SCOPED_TRACE(earn ? "earned" : "not earned");
        ASSERT_TRUE(m.IsRewardedAdReady());
        MobileAds::Script().rewarded.earnReward = earn;
        CloseListener& listener = Listener();
        // Starts as the wrong answer, so only a callback that really ran can make the later
        // comparison hold.
        bool earnedAtClose = !earn;
        m.RewardAdClosed.Subscribe(listener, [&] {
            listener.Hear();
            earnedAtClose = m.HasEarnedReward();
            // Removed from within its own callback, because the lambda refers to locals of this
            // round and must not be called in the next one.
            m.RewardAdClosed.Unsubscribe(listener);
        });
        m.ShowRewardedAd();
        EXPECT_FALSE(m.HasEarnedReward()); // a show clears the last one's
        World().StepSeconds(2.0);
        EXPECT_EQ(listener.heard, 1);
        EXPECT_EQ(earnedAtClose, earn);
        // The log is not cleared between rounds, so the line from the first round satisfies this
        // in the unearned round too; the exact total of 2 after the loop is what shows that round
        // added none.
        EXPECT_EQ(Lines("HandleRewardedAdRewarded event received for 1 coins") > 0, true) << "logged once earned";
        DestroyImmediate(&listener.Object());
    }
    EXPECT_EQ(Lines("HandleRewardedAdClosed event received"), 3u);
    EXPECT_EQ(Lines("HandleRewardedAdRewarded event received for 1 coins"), 2u);
    EXPECT_EQ(Lines("RequestRewardedAd"), 4u); // at start and after each close
}

TEST_F(MobileAdsManagerTest, ARewardedAdThatFailedToLoadIsNotRequestedAgain) {
    // Has to precede the start, which makes the first rewarded request.
    MobileAds::Script().rewarded.fill = false;
    MobileAdsManager& m = Start();
    EXPECT_EQ(Lines("HandleRewardedAdFailedToLoad event received with message: No fill"), 1u);
    // Half-second frames cover the 700 seconds in 1400 steps instead of 42000. That span passes
    // the 600-second limit, which shows that the limit only lets a later call through and starts
    // no request by itself.
    World().SetFrameTime(0.5);
    World().StepSeconds(700.0);
    EXPECT_EQ(Lines("RequestRewardedAd"), 1u);
    EXPECT_FALSE(m.IsRewardedAdReady());
    EXPECT_TRUE(m.IsRewardAdLoading); // only a close ends it
    m.ShowRewardedAd();
    EXPECT_TRUE(Log::Contains("Rewarded ad is not ready yet"));

    // A failed interstitial load ends its loading; only ShowInterstitial asks again.
    MobileAds::Script().interstitial.fill = false;
    // Marks the manager idle so that the call below goes out whatever the age of the last request.
    // It is the second request, after the one at start-up.
    m.IsInterstitialLoading = false;
    m.RequestInterstitial();
    World().StepSeconds(1.0);
    EXPECT_FALSE(m.IsInterstitialLoading);
    World().StepSeconds(100.0);
    EXPECT_EQ(Lines("RequestInterstitial"), 2u);
    m.ShowInterstitial();
    EXPECT_EQ(Lines("RequestInterstitial"), 3u);
}

TEST_F(MobileAdsManagerTest, AShowThatFailsIsLoggedAndReleasesItsWaitersAsAClose) {
    MobileAdsManager& m = Start();
    // Set after the start, so both ads load normally and only their showing fails.
    MobileAds::Script().interstitial.showSucceeds = false;
    MobileAds::Script().rewarded.showSucceeds = false;
    CloseListener& listener = Listener();
    Subscribe(m.InterstitialClosed, listener);
    Subscribe(m.RewardAdClosed, listener);
    m.ShowInterstitial();
    m.ShowRewardedAd();
    World().Step();
    World().Step();
    // One listener is subscribed to both events, so 2 means one release from each failed show.
    EXPECT_EQ(listener.heard, 2);
    EXPECT_FALSE(m.HasEarnedReward());
    EXPECT_EQ(Lines("HandleInterstitialFailedToShow event received with message: The ad could not be shown"), 1u);
    EXPECT_EQ(Lines("HandleRewardedAdFailedToShow event received with message: The ad could not be shown"), 1u);
    World().StepSeconds(1.0);
    EXPECT_TRUE(m.IsInterstitialReady()); // a spent ad is replaced as after a close
    EXPECT_TRUE(m.IsRewardedAdReady());
}

TEST_F(MobileAdsManagerTest, AnOwnerSubscribesOnceAndIsDroppedWithItsObject) {
    MobileAdsManager& m = Start();
    CloseListener& twice = Listener("Twice");
    CloseListener& gone = Listener("Gone");
    Subscribe(m.InterstitialClosed, twice);
    Subscribe(m.InterstitialClosed, twice);
    Subscribe(m.InterstitialClosed, gone);
    // Destruction is deferred to the frame, hence the step before counting. Of three
    // subscriptions, the repeated owner counts once and the destroyed one not at all, which leaves
    // 1.
    Destroy(&gone.Object());
    World().Step();
    EXPECT_EQ(m.InterstitialClosed.SubscriberCount(), 1u);
    m.IsInterstitialClosed = true;
    World().Step();
    EXPECT_EQ(twice.heard, 1);
    m.InterstitialClosed.Unsubscribe(twice);
    m.IsInterstitialClosed = true;
    World().Step();
    EXPECT_EQ(twice.heard, 1);
}

TEST_F(MobileAdsManagerTest, BannersShowOnceLoadedWhenWantedAndHideOnRequest) {
    // Set before the manager exists so that its start-up banner takes 2 seconds. At 0.5 seconds
    // the view is there but not loaded, and the further 2 seconds carry it past the latency.
    MobileAds::Script().banner.loadLatency = 2.0;
    SceneObject* o = Instantiate(*Resources::Load<Template>("Ads/MobileAdsManager"));
    MobileAdsManager& m = *o->GetComponent<MobileAdsManager>();
    World().StepSeconds(0.5);
    ASSERT_TRUE(m.bannerViewDown);
    EXPECT_FALSE(m.bannerViewDown->IsLoaded());
    // Nothing can appear yet; the call records the wish in IsLowerBanner, and the load acts on it
    // when it completes.
    m.ShowBannerAds(TextAnchor::LowerCenter); // before the banner loaded
    m.ShowBannerAds(TextAnchor::MiddleCenter); // not a banner place
    EXPECT_TRUE(m.IsLowerBanner);
    EXPECT_FALSE(m.bannerViewTop);
    World().StepSeconds(2.0);
    EXPECT_TRUE(m.bannerViewDown->IsShowing());

    m.ShowBannerAds(TextAnchor::UpperCenter); // requested on demand, shown once loaded
    ASSERT_TRUE(m.bannerViewTop);
    EXPECT_EQ(m.bannerViewTop->Position(), AdPosition::Top);
    World().StepSeconds(2.5);
    EXPECT_TRUE(m.bannerViewTop->IsShowing());
    EXPECT_EQ(Lines("HandleAdLoaded Top event received"), 1u);

    m.HideBannerAds();
    // Hiding clears both wishes but keeps the loaded views, which is why the next show needs no
    // new load. Destroying drops the views as well.
    EXPECT_FALSE(m.IsUpperBanner || m.IsLowerBanner);
    EXPECT_FALSE(m.bannerViewTop->IsShowing());
    EXPECT_FALSE(m.bannerViewDown->IsShowing());
    m.ShowBannerAds(TextAnchor::LowerCenter);
    EXPECT_TRUE(m.bannerViewDown->IsShowing()); // a loaded view shows at once
    m.DestroyBanner();
    EXPECT_FALSE(m.bannerViewTop || m.bannerViewDown || m.IsLowerBanner);
}

TEST_F(MobileAdsManagerTest, TheDateGateClosesExactlyTheFifthToTheSeventhOfJuly2021) {
    // The seconds on either side of each edge fix the closed span to whole days, while July 2022
    // and June 2021 show that the year and the month count too.
    const std::pair<DateTime, bool> dates[] = {
        {{2021, 7, 4, 23, 59, 59}, true}, {{2021, 7, 5, 0, 0, 0}, false}, {{2021, 7, 6, 12, 0, 0}, false},
        {{2021, 7, 7, 23, 59, 59}, false}, {{2021, 7, 8, 0, 0, 0}, true}, {{2022, 7, 6, 12, 0, 0}, true},
        {{2021, 6, 6, 12, 0, 0}, true},
    };
    MobileAdsManager& m = Start();
    for (const auto& [date, open] : dates) {
        // The same manager answers for each date, so the gate reads the clock at every call and
        // keeps no answer from start-up.
        DeviceClock::Set(date);
        EXPECT_EQ(m.IsCanRequestAds(), open) << date.ToText();
    }
}

TEST_F(MobileAdsManagerTest, OnTheSixthOfJuly2021NothingIsRequestedOrReady) {
    // Replaces the date from the set-up before the manager starts, so start-up itself runs with
    // the gate closed. Initialisation still completes; only the ads are held back.
    DeviceClock::Set({2021, 7, 6, 9, 0, 0});
    MobileAdsManager& m = Start();
    EXPECT_TRUE(m.AdsInitComplete);
    EXPECT_FALSE(m.interstitial || m.rewardedAd || m.bannerViewDown || m.bannerViewTop);
    EXPECT_EQ(Lines("RequestInterstitial") + Lines("RequestRewardedAd"), 0u);
    EXPECT_TRUE(m.IsVideoAdsReady); // the placement loaded, but the gate answers for it
    EXPECT_FALSE(m.IsVideoReady());
    EXPECT_FALSE(m.IsRewardedVideoReady());
    EXPECT_FALSE(m.IsInterstitialReady());
    EXPECT_FALSE(m.IsRewardedAdReady());
    EXPECT_FALSE(m.IsCanShowReward());
    // Asking for ads explicitly must not get round the date: no view or ad is created, and the
    // banner wish is not even recorded for later.
    m.ShowBannerAds(TextAnchor::LowerCenter);
    m.ShowInterstitial();
    m.ShowRewardedAd();
    World().StepSeconds(1.0);
    EXPECT_FALSE(m.IsLowerBanner);
    EXPECT_FALSE(m.interstitial || m.rewardedAd || m.bannerViewDown);
    EXPECT_TRUE(Log::Contains("Rewarded ad is not ready yet"));
}

TEST_F(MobileAdsManagerTest, AShownPlacementIsNotReadyUntilItLoadsAgain) {
    MobileAdsManager& m = Start();
    // A skipped video has to be reloaded just like a completed one. Each round adds one load to
    // the one at start-up, which gives the 3 counted after the loop.
    for (auto completion : {VideoAdsShowCompletionState::COMPLETED, VideoAdsShowCompletionState::SKIPPED}) {
        VideoAds::Script().Placement("video").completion = completion;
        ASSERT_TRUE(m.IsVideoReady());
        m.ShowNonRewardedVidoeAd();
        World().StepSeconds(1.05); // the show has ended and its reload is on its way
        EXPECT_FALSE(m.IsVideoReady()) << ToString(completion);
        World().StepSeconds(0.5);
        EXPECT_TRUE(m.IsVideoReady()) << ToString(completion);
    }
    EXPECT_EQ(Lines("LoadNonRewardedAd"), 3u);
    // A show that fails reloads the placement too.
    VideoAds::Script().Placement("rewardedVideo").showSucceeds = false;
    m.ShowRewardedVidoeAd();
    World().Step();
    EXPECT_FALSE(m.IsRewardedVideoReady());
    EXPECT_TRUE(Log::Contains("Show Failed: [InternalError:rewardedVideo]"));
    World().StepSeconds(0.6);
    EXPECT_TRUE(m.IsRewardedVideoReady());
    m.ReloadVideoAds("other"); // not a placement of the manager: nothing
    EXPECT_TRUE(m.IsRewardedVideoReady() && m.IsVideoReady());
}

TEST_F(MobileAdsManagerTest, SceneChangeAdsLoadTheNextSceneWhenTheyEnd) {
    MobileAdsManager& m = Start();
    // Interstitial loaded: the scene loads once it closes.
    m.ShowInterstitialAds("NoSuchScene");
    // The manager subscribes itself to its own close event for the wait and must leave afterwards,
    // or a later ordinary close would load the scene again.
    EXPECT_TRUE(m.InterstitialClosed.IsSubscribed(m));
    World().StepSeconds(1.2);
    EXPECT_FALSE(m.InterstitialClosed.IsSubscribed(m));
    EXPECT_TRUE(Log::Contains("NoSuchScene", LogLevel::Error)); // the load was asked for
    // No interstitial but "video" ready: the video plays and the load follows its end.
    Log::Clear();
    // Destroying the ad makes it not ready, and the loading flag blocks a replacement because the
    // last request is only seconds old. That leaves the video as the way to the next scene.
    m.interstitial->Destroy();
    m.IsInterstitialLoading = true; // the new request is still out
    m.ShowInterstitialAds("NoSuchScene");
    EXPECT_TRUE(m.SceneVideo);
    EXPECT_TRUE(Log::Contains("Interstitial Is Loading"));
    EXPECT_FALSE(Log::Contains("NoSuchScene", LogLevel::Error));
    World().StepSeconds(1.1);
    EXPECT_FALSE(m.SceneVideo);
    EXPECT_TRUE(Log::Contains("NoSuchScene", LogLevel::Error));
}

} // namespace

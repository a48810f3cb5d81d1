/*
 * Forwards the mobile-ads calls to the running world's AdsSystem, which holds the configuration,
 * script and initialised flag, so these last as long as that world's system.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdsSystem.h"

namespace platform::ads {

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    AdsSystem::Instance().requestConfiguration = configuration;
}

const RequestConfiguration& MobileAds::GetRequestConfiguration() {
    return AdsSystem::Instance().requestConfiguration;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdsSystem& system = AdsSystem::Instance();
    // Latency and thread are read now; later script changes do not affect this call. The system
    // owns the pending callback, so the captured reference stays valid.
    system.Schedule(system.mobileScript.initLatency, system.mobileScript.initThread,
                    [&system, onComplete = std::move(onComplete)] {
                        // Set first, so onComplete runs with the flag already true.
                        system.mobileInitialized = true;
                        if (onComplete) onComplete(InitializationStatus{});
                    });
}

bool MobileAds::IsInitialized() {
    return AdsSystem::Instance().mobileInitialized;
}

MobileAdsScript& MobileAds::Script() {
    return AdsSystem::Instance().mobileScript;
}

} // namespace platform::ads

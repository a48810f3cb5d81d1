#pragma once

#include "platform/ads/AdTypes.h"

#include <functional>

namespace platform::ads {

// The mobile-ads SDK stand-in: request configuration and initialisation. Its
// callbacks, and those of its ad objects, come on the thread its script names
// (a worker thread by default, as the real SDK may); work for the main thread
// goes through MainThreadExecutor.
class MobileAds {
public:
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& GetRequestConfiguration();
    // Initialises; `onComplete` is called once initialisation has finished.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static bool IsInitialized();

    // How the stand-in answers, for the running world.
    static MobileAdsScript& Script();
};

} // namespace platform::ads

/*
 * Adds only creation and a script choice to FullScreenAd.
 */
#pragma once

#include "platform/ads/FullScreenAd.h"

#include <memory>

namespace platform::ads {

class InterstitialAd : public FullScreenAd {
    struct Key {};

public:
    static std::shared_ptr<InterstitialAd> Create(std::string adUnitId);
    // Public because make_shared constructs the object from outside the class; the private Key
    // steers callers to Create.
    InterstitialAd(Key, std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}

protected:
    const AdFormatScript& Script() const override;
};

} // namespace platform::ads

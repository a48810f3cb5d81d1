#pragma once

#include "platform/ads/Ad.h"

#include <memory>

namespace platform::ads {

// A banner at a place on the screen. It is visible from its creation (shown
// once loaded) until hidden; Show and Hide switch it.
class BannerView : public Ad {
    struct Key {};

public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(Key, std::string adUnitId, AdSize size, AdPosition position);

    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    bool IsVisible() const { return visible_; }
    // Loaded, visible and not destroyed: on screen.
    bool IsShowing() const { return loaded_ && visible_ && !destroyed_; }
    const AdSize& Size() const { return size_; }
    AdPosition Position() const { return position_; }

protected:
    const AdFormatScript& Script() const override;

private:
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> visible_ = true;
};

} // namespace platform::ads

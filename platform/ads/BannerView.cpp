/*
 * Builds banners as shared objects and takes their script from the running world's ads system by
 * reference, so an edit to that script is seen at the next read.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdsSystem.h"

namespace platform::ads {

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size, AdPosition position) {
    return std::make_shared<BannerView>(Key{}, std::move(adUnitId), size, position);
}

BannerView::BannerView(Key, std::string adUnitId, AdSize size, AdPosition position)
    : Ad(std::move(adUnitId)), size_(size), position_(position) {}

const AdFormatScript& BannerView::Script() const {
    return AdsSystem::Instance().mobileScript.banner;
}

} // namespace platform::ads

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class ScriptableItem;

// The coin shop: each offer button buys one of its item for the item's buy
// price, into the player's inventory, which is saved. The panel shows the coin
// balance and follows it while open.
class UIShop : public engine::Component {
    ENGINE_TYPE(UIShop, engine::Component)
public:
    static constexpr const char* kPurchaseHeader = "Purchase Success";

    engine::Ref<engine::Text> CoinText;
    std::shared_ptr<engine::AudioClip> BuyClip;

    void OnEnable() override;
    void OnDisable() override;

    // Too few coins open the no-coin panel and charge nothing; an inventory that
    // cannot take the item changes nothing; else the item is added, the
    // purchase is shown and heard, the inventory saved and the price taken.
    void BuyItems(const ScriptableItem& itemData);
    // The same for the definition of that name (what an offer button passes).
    void BuyItemNamed(const std::string& itemName);

    static void Reflect(engine::TypeBuilder<UIShop>& t);

private:
    void RefreshCoins();
    engine::ListenerId coinListener_ = 0;
};

/*
 * Sells one item at a time and keeps the coin label current. A button's item name is resolved to a
 * definition, then BuyItems checks the price, the balance and the inventory in that order before
 * anything is charged. The label is refreshed through a coin listener held only between OnEnable
 * and OnDisable.
 */
#include "game/ui/game/UIShop.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"
#include "game/player/items/Item.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/items/ScriptableItem.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/front/UIPreparScene.h"
#include "game/ui/game/UIMainScene.h"

ENGINE_REGISTER(UIShop)

void UIShop::Reflect(engine::TypeBuilder<UIShop>& t) {
    t.Field("CoinText", &UIShop::CoinText);
    t.Field("BuyClip", &UIShop::BuyClip);
    t.Method("BuyItems", &UIShop::BuyItemNamed);
}

void UIShop::OnEnable() {
    RefreshCoins();
    // The listener captures this object, so the id is kept for OnDisable to remove it.
    coinListener_ = PrefsKey::OnCoinChanged.AddListener([this] { RefreshCoins(); });
}

void UIShop::OnDisable() {
    PrefsKey::OnCoinChanged.RemoveListener(coinListener_);
}

void UIShop::RefreshCoins() {
    if (CoinText) CoinText->SetText(std::to_string(PrefsKey::GameCoins()));
}

void UIShop::BuyItemNamed(const std::string& itemName) {
    const ScriptableItem* data = ScriptableItem::Find(itemName);
    if (!data) {
        engine::Log::Error("UIShop: no item definition named \"" + itemName + "\"");
        return;
    }
    BuyItems(*data);
}

void UIShop::BuyItems(const ScriptableItem& itemData) {
    const Item item(itemData);
    const int price = itemData.buyPrice;
    // A negative price would pass the balance test and then pay the player: at -5, the last line
    // would add 5 coins. Zero is allowed.
    if (price < 0) {
        engine::Log::Error("UIShop: item definition \"" + itemData.Name() + "\" has the buy price " +
                           std::to_string(price) + "; nothing is bought");
        return;
    }
    // A balance equal to the price is enough: 100 coins buy an item costing 100.
    if (PrefsKey::GameCoins() < price) {
        // The shop can sit under either hub, so each is tried if it exists.
        if (UIMainScene* hub = UIMainScene::Instance.Get())
            hub->ShowPanel(std::string(UIMainScene::Panels::NoCoinPanel));
        if (UIPreparScene* hub = UIPreparScene::Instance.Get())
            hub->ShowPanel(std::string(UIPreparScene::Panels::NoCoinPanel));
        return;
    }
    PlayerInventory& inventory =
        engine::Require(engine::Require(Player::player.Get(), "player").GetComponent<PlayerInventory>(),
                        "player's inventory");
    // Adding comes before the sound, the notice and the charge, so a refusal costs nothing.
    if (!inventory.Add(item, 1)) return; // full: nothing happens
    AudioManager::Instance->PlaySound(BuyClip);
    SpawnManager::Instance->SpawnUI(std::string(SpawnManager::Kinds::Purchase), kPurchaseHeader,
                                    itemData.Name() + " x1", "", "");
    PrefsKey::SaveInventory(inventory);
    PrefsKey::AddGameCoins(-price);
}

/*
 * Shows and hides the category bar through an animator flag, clears its slots and keeps the coin
 * text current. Enabling shows the bar, writes the balance and subscribes to its changes;
 * disabling only ends the subscription. Hide leaves the component enabled, so the text still
 * follows the balance afterwards.
 */
#include "game/home/CategoryPanel.h"

#include "engine/scene/TypeRegistration.h"
#include "game/player/save/PrefsKey.h"

#include <string>

namespace Home {

ENGINE_REGISTER_NAMED(CategoryPanel, "Home::CategoryPanel")

void CategoryPanel::Reflect(engine::TypeBuilder<CategoryPanel>& t) {
    t.Field("animator", &CategoryPanel::animator);
    t.Field("GoldText", &CategoryPanel::GoldText);
    t.Field("slots", &CategoryPanel::slots);
    t.Method("CancelSelection", &CategoryPanel::CancelSelection);
    t.Method("Hide", &CategoryPanel::Hide);
}

void CategoryPanel::OnEnable() {
    SetVisible(true);
    SetCoin();
    // The listener captures this, so it has to be removed in OnDisable before the panel can go
    // away.
    coinListener_ = PrefsKey::OnCoinChanged.AddListener([this] { SetCoin(); });
    listening_ = true;
    CancelSelection();
}

void CategoryPanel::OnDisable() {
    // The flag makes a disable without a matching enable harmless, as coinListener_ then holds no
    // id to remove.
    if (listening_) PrefsKey::OnCoinChanged.RemoveListener(coinListener_);
    listening_ = false;
}

void CategoryPanel::SetVisible(bool visible) {
    if (animator) animator->SetBool(kVisible, visible);
}

void CategoryPanel::CancelSelection() {
    for (const engine::Ref<UISlot>& slot : slots)
        if (slot) slot->UnselectSlot();
}

// The argument is ignored: both values set the same animator flag.
void CategoryPanel::Show(bool) {
    SetVisible(true);
}

void CategoryPanel::Hide() {
    CancelSelection();
    SetVisible(false);
}

void CategoryPanel::SetCoin() {
    GoldText->SetText(std::to_string(PrefsKey::GameCoins()));
}

} // namespace Home

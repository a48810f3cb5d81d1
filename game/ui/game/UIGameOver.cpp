/*
 * Offers a revival for coins or for an advertisement, and a way out of the scene. Three routes end
 * in Revive: paying in Revival, the mobile ad's close through RewardAdsCall, and a completed video
 * through OnVideoAdsShowComplete. The coin listener and the ad's close subscription last no longer
 * than the panel is enabled.
 */
#include "game/ui/game/UIGameOver.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SceneNames.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/ui/game/RewardedAdChoice.h"
#include "game/ui/game/UIMainScene.h"

ENGINE_REGISTER(UIGameOver)

void UIGameOver::Reflect(engine::TypeBuilder<UIGameOver>& t) {
    t.Field("GoldText", &UIGameOver::GoldText);
    t.Method("Revival", &UIGameOver::Revival);
    t.Method("WatchAds", &UIGameOver::WatchAds);
    t.Method("Exit", &UIGameOver::Exit);
}

void UIGameOver::OnEnable() {
    // The listener reports only later changes, so the current balance is written first.
    RefreshGold();
    coinListener_ = PrefsKey::OnCoinChanged.AddListener([this] { RefreshGold(); });
}

void UIGameOver::OnDisable() {
    PrefsKey::OnCoinChanged.RemoveListener(coinListener_);
    // An ad that closes after the panel is disabled must not revive through it.
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->RewardAdClosed.Unsubscribe(*this);
}

void UIGameOver::RefreshGold() {
    if (GoldText) GoldText->SetText(std::to_string(PrefsKey::GameCoins()));
}

void UIGameOver::Revival() {
    // A balance equal to the price is enough. Too small a balance returns before anything is
    // deducted.
    if (PrefsKey::GameCoins() < PrefsKey::RevivalGolds) {
        UIMainScene::Instance->ShowPanel(std::string(UIMainScene::Panels::NoCoinPanel));
        return;
    }
    PrefsKey::AddGameCoins(-PrefsKey::RevivalGolds);
    Revive();
}

void UIGameOver::Revive() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    UIMainScene::Instance->ContinueGame();
}

void UIGameOver::WatchAds() {
    // The panel is both the owner of the close subscription and the video listener, so whichever
    // ad is chosen reports back here. The started kind is not needed.
    RewardedAdChoice::Show(*this, *this, [this] { RewardAdsCall(); });
}

void UIGameOver::RewardAdsCall() {
    if (RewardedAdChoice::EarnedOnClose(*this)) Revive(); // closed before the reward: the panel stays
}

void UIGameOver::Exit() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    // The save is made before the scene change is requested, while this scene's state is still
    // there.
    PrefsKey::SaveData(engine::Vector3::Zero(), engine::Quaternion::Identity(), true, false);
    engine::SceneManager::LoadScene(SceneNames::LoadingSceneBack);
}

void UIGameOver::OnVideoAdsShowComplete(const std::string& placementId,
                                        platform::ads::VideoAdsShowCompletionState state) {
    RewardedAdChoice::ShowEnded(placementId, state);
    // Only a completed show revives; a skipped one is logged and reloaded, and the panel stays
    // open.
    if (state == platform::ads::VideoAdsShowCompletionState::COMPLETED) Revive();
}

void UIGameOver::OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                                       const std::string& message) {
    // A failed show gives no revival, but its placement is reloaded, so the player can try again.
    RewardedAdChoice::ShowFailed(placementId, error, message);
}


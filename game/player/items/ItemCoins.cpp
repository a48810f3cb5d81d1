/*
 * Runs a pooled coin through its rounds: OnEnable sets it up and schedules DelayHide, and
 * OnInteract pays and calls DelayHide early. The set-up sits in OnEnable because the same object
 * is used again.
 */
#include "game/player/items/ItemCoins.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/EffectPaths.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"

ENGINE_REGISTER(ItemCoins)

void ItemCoins::Reflect(engine::TypeBuilder<ItemCoins>& t) {
    t.Field("CoinSound", &ItemCoins::CoinSound);
    t.Field("CoinSound2", &ItemCoins::CoinSound2);
    // Invoke and IsInvoking refer to the method by this text, so the names must stay the same.
    t.Method("DelayHide", &ItemCoins::DelayHide);
}

void ItemCoins::OnEnable() {
    AudioManager::Instance->PlaySound(CoinSound);
    // Makes the coin collectable again in whatever state its last round left the collider.
    engine::Require(GetComponent<engine::Collider>(), "the coin's collider").SetEnabled(true);
    Invoke("DelayHide", kHideDelay);
}

void ItemCoins::OnInteract(engine::SceneObject&) {
    AudioManager::Instance->PlaySound(CoinSound2);
    PrefsKey::AddGameCoins(kCoins);
    SpawnManager& feedback = *SpawnManager::Instance;
    const engine::Vector3 at = Object().Position();
    feedback.SpawnUI(std::string(SpawnManager::Kinds::Gold), "Gold", "Nice! $" + std::to_string(kCoins), "", "");
    feedback.SpawnEffect(at, std::string(EffectPaths::Interact));
    feedback.SpawnPickEffect("Coin", at);
    // A timer left running could send the coin back in the middle of its next round.
    if (IsInvoking("DelayHide")) CancelInvoke();
    DelayHide();
}

void ItemCoins::DelayHide() {
    if (!EffectPool) EffectPool = &platform::pool::PoolManager::Get(kPoolName);
    EffectPool->Despawn(&Object());
}

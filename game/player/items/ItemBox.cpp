/*
 * Announces the box with a sound when it starts and, once collected, pays a random sum, shows the
 * feedback and destroys the object. The payment goes straight to the stored coins through
 * PrefsKey.
 */
#include "game/player/items/ItemBox.h"

#include "engine/core/Random.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/EffectPaths.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"

ENGINE_REGISTER(ItemBox)

void ItemBox::Reflect(engine::TypeBuilder<ItemBox>& t) {
    t.Field("CoinSound", &ItemBox::CoinSound);
}

void ItemBox::Start() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::DropItemShow));
}

void ItemBox::OnInteract(engine::SceneObject&) {
    const engine::Vector3 at = Object().Position();
    AudioManager::Instance->PlaySound(CoinSound);
    SpawnManager& feedback = *SpawnManager::Instance;
    feedback.SpawnEffect(at, std::string(EffectPaths::Money));
    // The upper end of the range is exclusive, hence the + 1: Range(10, 30) yields 10 to 29.
    const int coins = engine::Random::Range(kLeastCoins, kMostCoins + 1);
    PrefsKey::AddGameCoins(coins);
    feedback.SpawnUI(std::string(SpawnManager::Kinds::Gold), "Gold", "Nice! $" + std::to_string(coins), "", "");
    feedback.SpawnPickEffect("Coin", at);
    // Comes last, after the position has been copied for both effects.
    engine::Destroy(&Object());
}

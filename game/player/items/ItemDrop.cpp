/*
 * Turns a world pickup into inventory units. Start and OnInteract both make sure the item is built
 * from its definition. A successful Add then zeroes the amount, saves the inventory, notifies the
 * quests, plays the feedback and destroys the object; a refused Add skips all of that.
 */
#include "game/player/items/ItemDrop.h"

#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/EffectPaths.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/quests/QuestMessageSender.h"

#include <algorithm>
#include <cctype>

ENGINE_REGISTER(ItemDrop)

namespace {
bool Blank(const std::optional<std::string>& text) {
    // An absent, empty or all-whitespace text counts as blank. The unsigned char parameter keeps
    // std::isspace defined for bytes above 127.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

void ItemDrop::Reflect(engine::TypeBuilder<ItemDrop>& t) {
    t.Field("itemData", &ItemDrop::itemData);
    t.Field("amount", &ItemDrop::amount);
}

void ItemDrop::Start() {
    FillItem();
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::DropItemShow));
}

void ItemDrop::FillItem() {
    if (Blank(item.name) && itemData) item = Item(*itemData);
}

std::string ItemDrop::GetInteractionText() {
    if (!Player::player || !itemData || amount <= 0) return "";
    if (amount == 1) return item.Name();
    return item.Name() + " x " + std::to_string(amount);
}

void ItemDrop::OnInteract(engine::SceneObject& player) {
    // Repeated here so that a touch arriving before Start still adds a filled item.
    FillItem();
    if (amount <= 0) return;
    PlayerInventory& inventory =
        engine::Require(player.GetComponent<PlayerInventory>(), "PlayerInventory of the player");
    if (!inventory.Add(item, amount)) return;
    // Zero makes a further OnInteract on this object stop at the amount check, so the units are
    // given once.
    amount = 0;
    PrefsKey::SaveInventory(inventory);
    if (auto* sender = GetComponent<platform::quests::QuestMessageSender>()) sender->SendToMessageSystem(0);
    const engine::Vector3 at = Object().Position();
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::DropItemInteract));
    SpawnManager& feedback = *SpawnManager::Instance;
    feedback.SpawnEffect(at, std::string(EffectPaths::Interact));
    feedback.SpawnUI(std::string(SpawnManager::Kinds::PickUp), "PickUp", "Great! " + item.Name() + " +1", "", "");
    feedback.SpawnPickEffect("Item", at);
    engine::Destroy(&Object());
}

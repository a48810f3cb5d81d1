/*
 * Turns quest messages into game effects: paying a reward, reopening a quest, spawning a species
 * or placing an item. OnEnable subscribes to four pairs of message and parameter, and OnMessage
 * picks the handler by the parameter and passes it the first text value. Reward also ends the
 * quest in progress, storing the quest codes through SaveQuest and then clearing the values in
 * PrefsQuest.
 */
#include "game/player/quests/QuestInventory.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"
#include "game/player/quests/PrefsQuest.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestSystem.h"

ENGINE_REGISTER(QuestInventory)

namespace {

// A message and parameter pair to listen for. Two pairs share the message "Spawn" and OnMessage
// compares the parameter alone, so each pair needs a parameter of its own.
struct Heard {
    const char* message;
    const char* parameter;
};
constexpr Heard kReward{"Reward", "Coin"};
constexpr Heard kReset{"Reset", "MaxTime"};
constexpr Heard kDinos{"Spawn", "Dinos"};
constexpr Heard kItems{"Spawn", "Items"};

// The quest item appears this far ahead of the player, dropped from this high
// onto the ground or water below, and that far above where it lands.
constexpr float kItemAhead = 10.0f;
constexpr float kItemDropHeight = 10.0f;
// The ray starts 10 above the point ahead and is 50 long, so it finds ground down to 40 below that
// point.
constexpr float kItemDropLength = 50.0f;
constexpr float kItemAboveGround = 2.0f;

constexpr const char* kBannerKind = "QuestComplete";
constexpr const char* kBannerHeader = "Quest Complete";
constexpr const char* kRatePanel = "RatePanel";

// Logs a refused value. It returns void, which lets a handler leave with `return Reject(...)` in
// one statement.
void Reject(const platform::quests::MessageArgs& message, const std::string& value, std::string_view why) {
    engine::Log::Error("QuestInventory: the message " + message.message + "/" + message.parameter +
                       " with the value '" + value + "' " + std::string(why) + "; nothing changes");
}

} // namespace

void QuestInventory::Reflect(engine::TypeBuilder<QuestInventory>& t) {
    t.Field("ResetQuests", &QuestInventory::ResetQuests);
    t.Field("SaveSet", &QuestInventory::SaveSet);
}

void QuestInventory::OnEnable() {
    // `this` is both the listener's key and captured by the callback, so the subscription must not
    // outlive the component; OnDisable removes it by the same key.
    for (const Heard& heard : {kReward, kReset, kDinos, kItems})
        platform::quests::MessageSystem::AddListener(this, heard.message, heard.parameter,
                                                     [this](const auto& message) { OnMessage(message); });
}

void QuestInventory::OnDisable() {
    platform::quests::MessageSystem::RemoveAllListeners(this);
}

void QuestInventory::OnMessage(const platform::quests::MessageArgs& message) {
    if (message.parameter.empty()) return;
    const std::string* first = message.FirstText();
    // A message without text is handled as "null". That holds no underscore, so Reward and
    // SpawnDinos reject it and the log shows the word.
    const std::string value = first ? *first : "null";
    if (message.parameter == kReward.parameter)
        Reward(message, value);
    else if (message.parameter == kReset.parameter)
        ResetQuest(value);
    else if (message.parameter == kDinos.parameter)
        SpawnDinos(message, value);
    else if (message.parameter == kItems.parameter)
        SpawnItem(message, value);
}

void QuestInventory::Reward(const platform::quests::MessageArgs& message, const std::string& value) {
    // An empty reward is ignored without an error, unlike a malformed one.
    if (value.empty()) return;
    const std::vector<std::string_view> parts = engine::SplitText(value, '_');
    int coins = 0;
    float experience = 0.0f;
    // "50_12.5" pays 50 coins and 12.5 experience. Parts after the second are ignored, so
    // "50_12.5_x" pays the same.
    if (parts.size() < 2 || !engine::ParseInt(parts[0], coins) || !engine::ParseFloat(parts[1], experience))
        return Reject(message, value, "is not coins_experience");
    // Everything the payment needs is there before any of it is paid.
    UIMainScene& hub = engine::Require(UIMainScene::Instance.Get(), "UIMainScene.Instance (the game hub)");
    Player& player = engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)");
    SpawnManager& spawner = engine::Require(SpawnManager::Instance.Get(), "SpawnManager.Instance");
    SaveQuest& save = engine::Require(SaveSet.Get(), "QuestInventory.SaveSet (the quest save)");

    PrefsKey::AddGameCoins(coins);
    hub.UIAnimation(std::string(UIMainScene::Pulse::Item));
    hub.SetQuestPoint(true);
    player.AddLevelExp(experience);
    spawner.SpawnUI(kBannerKind, kBannerHeader,
                    "Great! $" + engine::FormatInt(coins) + " Exp " + engine::FormatFloat(experience),
                    std::string(AudioManager::Cues::QuestComplete), "");
    save.SaveAction();
    // An empty identifier reopens the gate in GameQuestDialogue, which shows offers only while no
    // quest is in progress.
    PrefsQuest::currentQuestId.clear();
    PrefsQuest::QuestCounter = 0;
    // The count is raised before CanShowRate is asked, so the quest just completed is already
    // included.
    PrefsKey::SetCallRateCount(PrefsKey::CallRateCount() + 1);
    if (PrefsKey::CanShowRate()) hub.ShowPanel(kRatePanel);
}

void QuestInventory::ResetQuest(const std::string& value) {
    const SaveQuest* save = SaveSet.Get();
    // A missing save, a missing database and an unknown identifier all end here silently, without
    // a log line.
    const auto quest = save && save->database ? save->database->Find(value) : nullptr;
    if (!quest) return;
    quest->maxTimes = 1;
    platform::quests::QuestSystem::SetQuestState(quest->id, platform::quests::QuestState::Abandoned);
}

void QuestInventory::SpawnDinos(const platform::quests::MessageArgs& message, const std::string& value) {
    const std::vector<std::string_view> parts = engine::SplitText(value, '_');
    int count = 0;
    // "Raptor_3" gives the species Raptor and the count 3, while "Big_Raptor_3" has three parts
    // and is rejected.
    if (parts.size() != 2 || parts[0].empty() || !engine::ParseInt(parts[1], count))
        return Reject(message, value, "is not Species_count");
    engine::Require(SpawnManager::Instance.Get(), "SpawnManager.Instance")
        .QuestSpawner(std::string(parts[0]), count);
}

void QuestInventory::SpawnItem(const platform::quests::MessageArgs& message, const std::string& value) {
    // Only the text before the first underscore is the path: "Items/Egg_2" loads "Items/Egg".
    const std::string path(engine::SplitText(value, '_').front());
    if (path.empty() || !engine::Resources::Exists(path)) return Reject(message, value, "names no template");
    const std::shared_ptr<engine::Template> item = engine::Resources::Load<engine::Template>(path);
    // A path can exist without yielding a template, so the loaded result is checked as well.
    if (!item) return Reject(message, value, "names no template");
    const engine::SceneObject& player =
        engine::Require(Player::player.Get(), "Player.player (the player's object)");
    const engine::Vector3 ahead = player.Position() + player.Forward() * kItemAhead;
    engine::RaycastHit hit;
    const bool landed =
        engine::Physics::Raycast(ahead + engine::Vector3::Up() * kItemDropHeight, engine::Vector3::Down(),
                                 hit, kItemDropLength, engine::Layers::GetMask({"WalkLayer", "Water"}));
    engine::SceneObject* made = engine::Instantiate(*item);
    // Ground hit at height 3 puts the item at height 5. Without a hit it stays at the point ahead,
    // which is reckoned from the player's own position.
    made->SetPosition(landed ? hit.point + engine::Vector3::Up() * kItemAboveGround : ahead);
}

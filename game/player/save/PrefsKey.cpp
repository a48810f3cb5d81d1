/*
 * Gives typed access to single keys of the preference store and holds static values that last for
 * one run. Reads fall back to a default when a key is absent; positions and colours pass through
 * StoredRecord as text. The first-load flags join the two sides: the first health or mana load of
 * a run overwrites the stored value, and later loads return what SaveData or a setter has stored
 * since. SaveData reads the live player, so it has to run before the scene is left.
 */
#include "game/player/save/PrefsKey.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SceneNames.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/player/save/StoredRecord.h"

#include <climits>
#include <cstdint>

using engine::Prefs;

namespace {
// Seconds after MoreCloseTime during which the pointer counts as over the interface.
constexpr float kPointerGrace = 0.5f;
// Mana at the start of a run and after a death.
constexpr float kFullMana = 100.0f;
// Completed quests needed per earlier opening of the rating panel.
constexpr int kQuestsPerRating = 5;
} // namespace

// No start values are given here: the plain numbers and flags are zero until ResetRunValues fills
// them, so a static initialiser elsewhere must not rely on them.
int PrefsKey::RevivalGolds;
int PrefsKey::VideoCoins;
bool PrefsKey::HaveUseRevival;
bool PrefsKey::IsFirstLoadHealth;
bool PrefsKey::IsFirstLoadMana;
bool PrefsKey::IsFirstLoadSkill;
engine::Rect PrefsKey::SafeArea;
bool PrefsKey::HaveEditTerrain;
engine::Event<> PrefsKey::OnCoinChanged;
int PrefsKey::CurrentAdsNumber;
int PrefsKey::ShowAdsNumber;
float PrefsKey::MoreCloseTime;
std::string PrefsKey::PlayerSkin_Detail;
std::string PrefsKey::PlayerSkin_Belly;
std::string PrefsKey::PlayerSkin_Body1;
std::string PrefsKey::PlayerSkin_Body2;

// Leaves the preference store and the exit-save steps alone. A run value added to the class needs
// a line here too, or it carries over into the next run of the same process.
void PrefsKey::ResetRunValues() {
    RevivalGolds = 100;
    VideoCoins = 100;
    HaveUseRevival = false;
    IsFirstLoadHealth = true;
    IsFirstLoadMana = true;
    IsFirstLoadSkill = true;
    SafeArea = engine::Rect(0, 0, 1280, 720);
    HaveEditTerrain = false;
    // Listeners added in an earlier run may belong to objects that are gone by now, so the event
    // starts empty.
    OnCoinChanged.RemoveAllListeners();
    // Equal counters make the first CanShowAds of a run answer true.
    CurrentAdsNumber = 1;
    ShowAdsNumber = 1;
    MoreCloseTime = 0;
    PlayerSkin_Detail = "PlayerSkin_Detail";
    PlayerSkin_Belly = "PlayerSkin_Belly";
    PlayerSkin_Body1 = "PlayerSkin_Body1";
    PlayerSkin_Body2 = "PlayerSkin_Body2";
}
ENGINE_RUN_VALUES(&PrefsKey::ResetRunValues)

int PrefsKey::GameCoins() {
    return Prefs::GetInt(Keys::GameGold, Defaults::GameGold);
}

void PrefsKey::AddGameCoins(int coins) {
    const std::int64_t sum = static_cast<std::int64_t>(GameCoins()) + coins;
    // With 200 coins, a change of -350 gives -150 and stores 0; a sum above INT_MAX stores
    // INT_MAX.
    const int balance = sum < 0 ? 0 : sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    Prefs::SetInt(Keys::GameGold, balance);
    // Invoked after the store, so a listener that calls GameCoins reads the new balance.
    OnCoinChanged.Invoke();
}

std::string PrefsKey::PlayerName() {
    return Prefs::GetString(Keys::PlayerName, "");
}
void PrefsKey::SetPlayerName(std::string_view name) {
    Prefs::SetString(Keys::PlayerName, name);
}

std::string PrefsKey::PositionText(const engine::Vector3& pos) {
    const float parts[] = {pos.x, pos.y, pos.z};
    return StoredRecord::FloatsText(parts);
}

// Leaves `out` untouched on failure, since the parts are parsed into a local array first.
bool PrefsKey::ParsePosition(std::string_view text, engine::Vector3& out) {
    float parts[3];
    if (!StoredRecord::ParseFloats(text, parts)) return false;
    out = engine::Vector3(parts[0], parts[1], parts[2]);
    return true;
}

engine::Vector3 PrefsKey::ReadPosition(std::string_view key) {
    // A record that is not three numbers (the "000" default included) reads as the fixed point.
    const std::string text = Prefs::GetString(key, Defaults::Position);
    engine::Vector3 p;
    if (ParsePosition(text, p)) return p;
    // A missing key is normal before the first save and stays silent; a record that exists but
    // does not parse is logged.
    if (Prefs::HasKey(key))
        engine::Log::Warning("PrefsKey: the stored " + std::string(key) + " '" + text +
                             "' is not a position; the fixed start point is used");
    return FallbackPosition;
}

engine::Vector3 PrefsKey::PlayerPos() {
    return ReadPosition(Keys::PlayerPos);
}
void PrefsKey::SetPlayerPos(const engine::Vector3& pos) {
    Prefs::SetString(Keys::PlayerPos, PositionText(pos));
}
engine::Vector3 PrefsKey::PlayerHomePos() {
    return ReadPosition(Keys::PlayerHomePos);
}
void PrefsKey::SetPlayerHomePos(const engine::Vector3& pos) {
    Prefs::SetString(Keys::PlayerHomePos, PositionText(pos));
}

float PrefsKey::PlayerHealth() {
    return Prefs::GetFloat(Keys::PlayerHealth, Defaults::PlayerHealth);
}
void PrefsKey::SetPlayerHealth(float health) {
    Prefs::SetFloat(Keys::PlayerHealth, health);
}
float PrefsKey::PlayerMana() {
    return Prefs::GetFloat(Keys::PlayerMana, Defaults::PlayerMana);
}
void PrefsKey::SetPlayerMana(float mana) {
    Prefs::SetFloat(Keys::PlayerMana, mana);
}

float PrefsKey::GameMusicValue() {
    return Prefs::GetFloat(Keys::GameMusic, 0.0f);
}
void PrefsKey::SetGameMusicValue(float decibels) {
    Prefs::SetFloat(Keys::GameMusic, decibels);
}
float PrefsKey::GameSoundValue() {
    return Prefs::GetFloat(Keys::GameSound, 0.0f);
}
void PrefsKey::SetGameSoundValue(float decibels) {
    Prefs::SetFloat(Keys::GameSound, decibels);
}

int PrefsKey::GameQuality() {
    return Prefs::GetInt(Keys::GameQuality, Defaults::GameQuality);
}
void PrefsKey::SetGameQuality(int quality) {
    Prefs::SetInt(Keys::GameQuality, quality);
}

bool PrefsKey::IsAutoWeather() {
    // The flag is stored inverted, so a key that was never written also reads as automatic.
    return Prefs::GetInt(Keys::IsAutoWeather, 0) == 0;
}
void PrefsKey::SetIsAutoWeather(bool automatic) {
    Prefs::SetInt(Keys::IsAutoWeather, automatic ? 0 : 1);
}
int PrefsKey::WeatherID() {
    return Prefs::GetInt(Keys::WeatherID, Defaults::WeatherID);
}
void PrefsKey::SetWeatherID(int id) {
    Prefs::SetInt(Keys::WeatherID, id);
}

int PrefsKey::CallRateCount() {
    return Prefs::GetInt(Keys::GameRateCall, 0);
}
void PrefsKey::SetCallRateCount(int count) {
    Prefs::SetInt(Keys::GameRateCall, count);
}
int PrefsKey::ShowRateCount() {
    return Prefs::GetInt(Keys::GameRateShow, 0);
}
void PrefsKey::SetShowRateCount(int count) {
    Prefs::SetInt(Keys::GameRateShow, count);
}

bool PrefsKey::FoundPartner() {
    return Prefs::GetInt(Keys::HomePartner, 0) == 1;
}
void PrefsKey::SetFoundPartner(bool) {
    Prefs::SetInt(Keys::HomePartner, 1);
}
bool PrefsKey::PartnerFollow() {
    return Prefs::GetInt(Keys::FollowPartner, Defaults::FollowPartner) == 1;
}
void PrefsKey::SetPartnerFollow(bool follow) {
    Prefs::SetInt(Keys::FollowPartner, follow ? 1 : 0);
}

engine::Color PrefsKey::GetColor(std::string_view value) {
    float c[4];
    // The text must hold exactly four numbers: a record with three parts gives white, not a colour
    // with a default alpha.
    if (!StoredRecord::ParseFloats(value, c)) return engine::Color(1, 1, 1, 1);
    return engine::Color(c[0], c[1], c[2], c[3]);
}

std::string PrefsKey::ColorText(const engine::Color& color) {
    const float parts[] = {color.r, color.g, color.b, color.a};
    return StoredRecord::FloatsText(parts);
}

// ---------------------------------------------------------------- properties with rules

bool PrefsKey::CanShowAds() {
    // Both counters start at 1, so the first call answers true. AddAdsNumber then makes them 1 and
    // 2: the next call raises ShowAdsNumber to 2 and answers false, and the one after it answers
    // true. Without AddAdsNumber, each further call keeps answering true.
    if (ShowAdsNumber >= CurrentAdsNumber) return true;
    ++ShowAdsNumber;
    return false;
}

void PrefsKey::AddAdsNumber() {
    ShowAdsNumber = 1;
    ++CurrentAdsNumber;
}

bool PrefsKey::CanShowRate() {
    if (Prefs::GetInt(Keys::GameRate, 0) != 0) return false;
    // After two openings 10 completed quests are needed; before the first opening the need is 0,
    // so the test passes at once. The product is taken in 64 bits so that a large stored count
    // cannot overflow it.
    const long long needed = static_cast<long long>(kQuestsPerRating) * ShowRateCount();
    return CallRateCount() >= needed;
}

bool PrefsKey::IsPointerOverUI() {
    // Time is checked before touches, so a tap just after MoreCloseTime counts as over the
    // interface even where no element is left under it.
    if (engine::Time::GameTime() <= MoreCloseTime + kPointerGrace) return true;
    if (engine::Input::TouchCount() == 0) return false;
    const engine::EventSystem* events = engine::EventSystem::Current();
    // A scene without a current event system answers false.
    return events && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

// ---------------------------------------------------------------- the first load of the run

float PrefsKey::LoadPlayerHealth(float fullHealth) {
    // With a full health of 150, the first call stores and returns 150 whatever an earlier run
    // left behind. If SaveData then stores 80, the next call returns 80.
    if (!IsFirstLoadHealth) return PlayerHealth();
    IsFirstLoadHealth = false;
    SetPlayerHealth(fullHealth);
    return fullHealth;
}

float PrefsKey::LoadPlayerMana() {
    if (!IsFirstLoadMana) return PlayerMana();
    IsFirstLoadMana = false;
    SetPlayerMana(kFullMana);
    return kFullMana;
}

// ---------------------------------------------------------------- the scene-exit save

std::array<PrefsKey::ExitSaver, 2>& PrefsKey::ExitSaveSteps() {
    // Provided once, when the parts that own the steps are loaded; kept for every run.
    static std::array<ExitSaver, 2> steps;
    // A function-local static exists from the first call on, so a step can be provided even while
    // other source files are still initialising their statics.
    return steps;
}

void PrefsKey::SetExitSaveStep(ExitSaveStep step, ExitSaver saver) {
    // The enum value is the array index, and so also the running order. A new step needs a larger
    // array in the declaration as well.
    ExitSaveSteps()[static_cast<std::size_t>(step)] = std::move(saver);
}

void PrefsKey::SaveData(const engine::Vector3& pos, const engine::Quaternion&, bool isDead, bool isPortal) {
    // Looked up only where the player is needed: a home-scene save through a portal works from
    // `pos` alone and does not require an instance.
    auto record = []() -> Player& {
        return engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)");
    };
    const std::string& scene = engine::SceneManager::GetActiveScene().Name();
    if (scene == SceneNames::GameScene) {
        Player& player = record();
        SetPlayerPos(isPortal ? pos : player.Object().Position());
        // A dead player is stored with full values, because later loads of the run read them back
        // as they stand.
        SetPlayerHealth(isDead ? player.PlayerCreature->MaxHealth : player.Health);
        SetPlayerMana(isDead ? kFullMana : player.CurrentMana);
        // The steps run last, in index order.
        for (const ExitSaver& step : ExitSaveSteps())
            if (step) step(player, isDead);
    } else if (scene == SceneNames::HomeScene) {
        SetPlayerHomePos(isPortal ? pos : record().Object().Position());
    }
}

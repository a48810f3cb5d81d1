#include "game/player/save/PrefsKey.h"

#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/storage/Prefs.h"

#include <climits>
#include <cstdint>

using engine::Prefs;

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

void PrefsKey::ResetRunValues() {
    RevivalGolds = 100;
    VideoCoins = 100;
    HaveUseRevival = false;
    IsFirstLoadHealth = true;
    IsFirstLoadMana = true;
    IsFirstLoadSkill = true;
    SafeArea = engine::Rect(0, 0, 1280, 720);
    HaveEditTerrain = false;
    OnCoinChanged.RemoveAllListeners();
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
    const int balance = sum < 0 ? 0 : sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    Prefs::SetInt(Keys::GameGold, balance);
    OnCoinChanged.Invoke();
}

std::string PrefsKey::PlayerName() {
    return Prefs::GetString(Keys::PlayerName, "");
}
void PrefsKey::SetPlayerName(std::string_view name) {
    Prefs::SetString(Keys::PlayerName, name);
}

std::string PrefsKey::PositionText(const engine::Vector3& pos) {
    return engine::FormatFloat(pos.x) + "_" + engine::FormatFloat(pos.y) + "_" + engine::FormatFloat(pos.z);
}

bool PrefsKey::ParsePosition(std::string_view text, engine::Vector3& out) {
    const auto parts = engine::SplitText(text, '_');
    if (parts.size() != 3) return false;
    engine::Vector3 p;
    if (!engine::ParseFloat(parts[0], p.x) || !engine::ParseFloat(parts[1], p.y) ||
        !engine::ParseFloat(parts[2], p.z))
        return false;
    out = p;
    return true;
}

engine::Vector3 PrefsKey::ReadPosition(std::string_view key) {
    // A record that is not three numbers (the "000" default included) reads as the fixed point.
    engine::Vector3 p;
    return ParsePosition(Prefs::GetString(key, Defaults::Position), p) ? p : FallbackPosition;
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
    const auto parts = engine::SplitText(value, '_');
    float c[4];
    if (parts.size() != 4) return engine::Color(1, 1, 1, 1);
    for (int i = 0; i < 4; ++i)
        if (!engine::ParseFloat(parts[i], c[i])) return engine::Color(1, 1, 1, 1);
    return engine::Color(c[0], c[1], c[2], c[3]);
}

std::string PrefsKey::ColorText(const engine::Color& color) {
    return engine::FormatFloat(color.r) + "_" + engine::FormatFloat(color.g) + "_" +
           engine::FormatFloat(color.b) + "_" + engine::FormatFloat(color.a);
}

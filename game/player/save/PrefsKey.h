#pragma once

#include "engine/core/Event.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class Player;
class PlayerSkills;
class PlayerEquipment;
class PlayerInventory;

// The registry of the persistent keys over the preference store, with the
// values that last for one run of the application. Every member is static.
//
// Stored numbers are written in one fixed format on every device ("." as the
// decimal separator, the shortest text that reads back to the same float), so
// records written on one device read back on any other.
class PrefsKey {
public:
    // ---- key names and prefixes
    struct Keys {
        static constexpr std::string_view GameGold = "Game_Gold";
        static constexpr std::string_view PlayerName = "PlayerName";
        static constexpr std::string_view PlayerPos = "PlayerPos";
        static constexpr std::string_view PlayerHomePos = "PlayerHomePos";
        static constexpr std::string_view PlayerHealth = "PlayerHealth";
        static constexpr std::string_view PlayerMana = "PlayerMana";
        static constexpr std::string_view PlayerLevel = "PlayerLevel";
        static constexpr std::string_view PlayerLevelExp = "PlayerLevelExp";
        static constexpr std::string_view PlayerSkillExp = "PlayerSkillExp";
        static constexpr std::string_view PlayerSkill = "PlayerSkill";         // + index
        static constexpr std::string_view PlayerInventory = "PlayerInventory"; // + index
        static constexpr std::string_view PlayerEquipment = "PlayerEquipment"; // + index
        static constexpr std::string_view GameMusic = "Game_Music";
        static constexpr std::string_view GameSound = "Game_Sound";
        static constexpr std::string_view GameQuality = "Game_Quality";
        static constexpr std::string_view IsAutoWeather = "IsAutoWeather";
        static constexpr std::string_view WeatherID = "WeatherID";
        static constexpr std::string_view GameRate = "Game_Rate";
        static constexpr std::string_view GameRateCall = "Game_Rate_Call";
        static constexpr std::string_view GameRateShow = "Game_Rate_Show";
        static constexpr std::string_view HomePartner = "Home_Partner";
        static constexpr std::string_view FollowPartner = "Follow_Partner";
        static constexpr std::string_view GameQuest = "Game_Quest_"; // + database index
        static constexpr std::string_view GameKill = "Game_Kill_";   // + CreatureName
    };

    // ---- defaults of the key table
    struct Defaults {
        static constexpr int GameGold = 200;
        static constexpr std::string_view Position = "000";
        static constexpr float PlayerHealth = -100.0f;
        static constexpr float PlayerMana = -100.0f;
        static constexpr int PlayerLevel = 1;
        static constexpr int GameQuality = 1;
        static constexpr int WeatherID = 11; // stands for automatic weather
        static constexpr int FollowPartner = 1;
    };

    // The position a missing or malformed position record reads as.
    static constexpr engine::Vector3 FallbackPosition{902.5703f, 105.8839f, 1245.922f};

    // ---- properties over single keys
    static int GameCoins();
    static std::string PlayerName();
    static void SetPlayerName(std::string_view name);
    static engine::Vector3 PlayerPos();
    static void SetPlayerPos(const engine::Vector3& pos);
    static engine::Vector3 PlayerHomePos();
    static void SetPlayerHomePos(const engine::Vector3& pos);
    static float PlayerHealth();
    static void SetPlayerHealth(float health);
    static float PlayerMana();
    static void SetPlayerMana(float mana);
    static float GameMusicValue();
    static void SetGameMusicValue(float decibels);
    static float GameSoundValue();
    static void SetGameSoundValue(float decibels);
    static int GameQuality();
    static void SetGameQuality(int quality);
    // True when the stored value is 0 (automatic weather).
    static bool IsAutoWeather();
    static void SetIsAutoWeather(bool automatic);
    static int WeatherID();
    static void SetWeatherID(int id);
    static int CallRateCount();
    static void SetCallRateCount(int count);
    static int ShowRateCount();
    static void SetShowRateCount(int count);
    // True once the partner has been found (stored 1). Writing marks it found: the
    // write stores 1 whatever it is given, as the partner can only be found once.
    static bool FoundPartner();
    static void SetFoundPartner(bool found);
    static bool PartnerFollow();
    static void SetPartnerFollow(bool follow);

    // ---- properties with rules
    // Interstitial pacing over the run: true when the occasions counted in the
    // current gap have reached its length (changing nothing), else counts this
    // occasion and answers false. With AddAdsNumber after every true answer,
    // the 1st, 3rd, 6th, 10th... occasions of a run answer true.
    static bool CanShowAds();
    // An interstitial was shown: the next gap is one occasion longer.
    static void AddAdsNumber();
    // The rating prompt may open: never once the player went to the store page
    // ("Game_Rate" not 0), else once 5 quests per earlier opening are complete.
    static bool CanShowRate();
    // The pointer counts as over the user interface during the half second
    // after MoreCloseTime; after it, when the first touch is over an element.
    static bool IsPointerOverUI();

    // ---- the first load of the run
    // The player's health on its first load of the run is `fullHealth`, which is
    // stored; every later load of the run reads the stored health.
    static float LoadPlayerHealth(float fullHealth);
    // The same for mana, which starts the run at 100.
    static float LoadPlayerMana();

    // ---- the composite records
    // The records of the inventory and equipment slots ("PlayerInventory" and
    // "PlayerEquipment" + index) and of the learned skills ("PlayerSkill" +
    // index) are written and read by the routines of those containers
    // (SaveInventory, LoadInventory, SaveEquipment, LoadEquipment, SaveSkills,
    // LoadSkills), through StoredRecord, which formats them and tells a
    // malformed record from a good one.
    //
    // The slots: "PlayerInventory" / "PlayerEquipment" + slot index holds
    // index_name_amount for a slot with an amount above 0, else "". A load
    // reads every slot of the container's list: a record that is not three
    // parts is skipped; one whose item has no definition is skipped with the
    // warning "LoadInventory: skipped item <name> for <object> because it
    // doesn't exist anymore." (equipment too); one whose amount is below 0 or
    // not a number, or that puts a non-equipment item into a worn slot, is
    // rejected with a warning naming the key; an amount above the item's
    // maxStack is lowered to it, with a warning. A skipped or rejected slot keeps
    // its start-up content, and the container keeps the record
    // (KeptSlotRecord): saves write it back while the slot still holds that
    // start-up content, so a content fault does not cost the player the item.
    static void SaveInventory(PlayerInventory& inventory);
    static void LoadInventory(PlayerInventory& inventory);
    static void SaveEquipment(PlayerEquipment& equipment);
    static void LoadEquipment(PlayerEquipment& equipment);

    // Stores each skill record under "PlayerSkill" + its index: "" below level
    // 1, else its name, level and both end times, each the game clock now plus
    // what remains of it (so an elapsed timer is stored as the present time).
    // A record the last load kept (PlayerSkills::keptRecords) is written back
    // instead while the skill of its index keeps its level.
    static void SaveSkills(PlayerSkills& skills);
    // Reads the stored records back into the records of the same name (whatever
    // index they were stored under), with the level clamped to 1..the skill's
    // maximum. On the run's first load the timers read 0 (they belong to the
    // game clock of an earlier run) and each record found is stored again so;
    // later loads take the stored timers. A malformed record (logged as an
    // error) and one naming no skill of the list (a warning) are left out, and
    // kept while the skill of their index was not read from another record.
    static void LoadSkills(PlayerSkills& skills);

    // ---- the scene-exit save
    // The steps of the game-scene exit save that the skill and quest parts of
    // the record provide, run in this order after position, health and mana:
    // the skill records (SaveSkills with the player's skill container) and the
    // accepted quest's counter (0 after a death). Each is given the player's
    // record and whether the player died; a step nobody provides is left out.
    enum class ExitSaveStep { SkillRecords = 0, QuestCounter = 1 };
    using ExitSaver = std::function<void(Player& player, bool isDead)>;
    // Provides (or, with an empty saver, withdraws) one step.
    static void SetExitSaveStep(ExitSaveStep step, ExitSaver saver);
    // The save made just before another scene is loaded. In the game scene:
    // the position (pos through a portal, else the player's), health and mana
    // (full health and 100 after a death, else the record's), then the steps
    // above. In the home scene: the home position alone. Elsewhere nothing.
    // The rotation is not stored.
    static void SaveData(const engine::Vector3& pos, const engine::Quaternion& rot, bool isDead,
                         bool isPortal);

    // ---- operations
    // Adds a signed amount to the coin balance, which never goes below 0, and
    // then invokes OnCoinChanged. The sum is taken in 64 bits, so a large gain
    // or loss cannot overflow before the clamp.
    static void AddGameCoins(int coins);
    // A stored colour record (r_g_b_a), or opaque white when it is not one.
    static engine::Color GetColor(std::string_view value);
    static std::string ColorText(const engine::Color& color);

    // ---- record formats
    static std::string PositionText(const engine::Vector3& pos);
    // Parses x_y_z; false when the text is not exactly three numbers.
    static bool ParsePosition(std::string_view text, engine::Vector3& out);

    // ---- values held for the run (reset when a new run starts)
    static int RevivalGolds;
    static int VideoCoins;
    static bool HaveUseRevival;
    static bool IsFirstLoadHealth;
    static bool IsFirstLoadMana;
    static bool IsFirstLoadSkill;
    static engine::Rect SafeArea;
    static bool HaveEditTerrain;
    static engine::Event<> OnCoinChanged;
    static int CurrentAdsNumber;
    static int ShowAdsNumber;
    static float MoreCloseTime;
    static std::string PlayerSkin_Detail;
    static std::string PlayerSkin_Belly;
    static std::string PlayerSkin_Body1;
    static std::string PlayerSkin_Body2;

    static void ResetRunValues();

private:
    static engine::Vector3 ReadPosition(std::string_view key);
    static std::array<ExitSaver, 2>& ExitSaveSteps();
};

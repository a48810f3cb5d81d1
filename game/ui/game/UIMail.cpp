/*
 * Issues at most one mail per stored day, displays it and pays it out. OnEnable decides from the
 * saved day data whether to show a mail, and ShowMail builds its entry. Claim and GetAll both end
 * in Collected, which pays the coins and marks the day as claimed. The coin amount travels in the
 * entry object's name, from which the claims read it back.
 */
#include "game/ui/game/UIMail.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "game/core/Extensions.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/ui/game/MailCallback.h"
#include "game/ui/game/MailDays.h"
#include "game/ui/game/UIMailControl.h"

#include <string>

ENGINE_REGISTER(UIMail)

namespace {
// The text at a path below an object; a missing one ends the call.
engine::Text& TextAt(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject& o = engine::Require(root.Find(path), "mail text object");
    return engine::Require(o.GetComponent<engine::Text>(), "mail text");
}
} // namespace

void UIMail::Reflect(engine::TypeBuilder<UIMail>& t) {
    t.Field("RewardPanel", &UIMail::RewardPanel);
    t.Field("MailTemplate", &UIMail::MailTemplate);
    t.Field("MailParent", &UIMail::MailParent);
    t.Field("CollectButton", &UIMail::CollectButton);
    t.Field("MailNumText", &UIMail::MailNumText);
    t.Field("rewardDay", &UIMail::rewardDay);
    t.Field("DailyReard", &UIMail::DailyReard);
    t.Method("GetAll", &UIMail::GetAll);
    t.Method("HideRewardPanel", &UIMail::HideRewardPanel);
}

int UIMail::CoinsOf(int dayIndex) const {
    // An empty table pays 0; this test also keeps back() from being called on an empty vector.
    if (DailyReard.empty()) return 0;
    // With the default seven steps, index 6 and index 9 both pay 1500.
    if (dayIndex < 0 || dayIndex >= static_cast<int>(DailyReard.size())) return DailyReard.back();
    return DailyReard[static_cast<std::size_t>(dayIndex)];
}

int UIMail::MailCount() const {
    int n = 0;
    // Destroyed entries can still be listed among the children, so they are filtered out; each
    // live one adds 1.
    for (engine::SceneObject* entry : MailParent->Children()) n += !entry->IsDestroying();
    return n;
}

void UIMail::OnEnable() {
    // Entries of an earlier opening go first, otherwise today's mail would be listed twice.
    for (engine::SceneObject* entry : MailParent->Children()) engine::Destroy(entry);
    CollectButton->SetInteractable(false);

    MailDays days = MailDays::Read();
    // The stored value is the streak index for the next mail to be issued.
    rewardDay = days.rewardDay;
    if (days.today == MailDays::kClaimed) return;
    if (days.today != MailDays::kNone) {
        // Today's mail was issued and not claimed: it is shown again.
        CollectButton->SetInteractable(true);
        // An issued but unclaimed day stores its streak index, so the same reward comes back
        // however often the panel is opened.
        ShowMail(days.today);
        return;
    }
    if (days.NoMailDue()) return;
    CollectButton->SetInteractable(true);
    if (days.Interval() != 1) rewardDay = 0; // a day or more missed: the streak restarts
    ShowMail(rewardDay);
    // Today's key keeps the index just shown, while RewardDay moves on for the next mail. Example
    // with the default table: a stored 2 opened one day after the last mail shows 400 coins, saves
    // 2 for today and 3 as the next index. After a gap it shows 100, saves 0 and then 1.
    engine::Prefs::SetInt(days.TodayKey(), rewardDay);
    engine::Prefs::SetInt(MailDays::Keys::RewardDay, rewardDay + 1);
    engine::Prefs::SetInt(MailDays::Keys::Year, days.year);
    engine::Prefs::SetInt(MailDays::Keys::Day, days.day);
}

void UIMail::ShowMail(int dayIndex) {
    const MailDays::DayLabel& label = MailDays::LabelOf(dayIndex);
    const int coins = CoinsOf(dayIndex);
    engine::SceneObject& entry = engine::Require(engine::Instantiate(*MailTemplate, MailParent.Get()), "mail entry");
    TextAt(entry, kAmountText).SetText(std::to_string(coins));
    engine::SceneObject& dayLabel = engine::Require(entry.Find(kDayLabel), "mail day label");
    engine::Require(dayLabel.GetComponent<MailCallback>(), "mail day label's MailCallback")
        .SetShowString(std::string(label.label));
    // The label text has to be set before this activation, because the localisation works on it.
    dayLabel.SetActive(true); // its localisation runs and fills "{Day}"
    // Claim and GetAll parse this name to learn the payout, so it must stay a plain number.
    entry.SetName(std::to_string(coins));
    // The click handler holds a reference it can test, so a click after the entry is gone claims
    // nothing.
    engine::Ref<engine::SceneObject> handle(entry);
    engine::Require(engine::Require(entry.Find(kApplyButton), "mail apply button").GetComponent<engine::Button>(),
                    "mail apply button")
        .onClick.AddListener([this, handle] {
            if (engine::SceneObject* e = handle.Get()) Claim(*e);
        });
}

void UIMail::Claim(engine::SceneObject& entry) {
    // The name is read before the entry is destroyed; text that is not a number counts as 0 coins.
    const int coins = Extensions::ToInt(entry.Name(), 0);
    engine::Destroy(&entry);
    Collected(coins);
}

void UIMail::GetAll() {
    int sum = 0;
    for (engine::SceneObject* entry : MailParent->Children()) {
        // Skips a mail that was claimed a moment ago and is still listed, which would otherwise be
        // paid twice.
        if (entry->IsDestroying()) continue;
        sum += Extensions::ToInt(entry->Name(), 0);
        engine::Destroy(entry);
    }
    Collected(sum);
}

// What every claim does with its coins.
void UIMail::Collected(int coins) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelShow));
    RewardPanel->SetActive(true);
    TextAt(*RewardPanel, kRewardText).SetText("+" + std::to_string(coins));
    PrefsKey::AddGameCoins(coins);
    const MailDays days = MailDays::Read();
    // Must be stored before the badge refresh below, since RefreshMail reads the saved day data
    // again.
    engine::Prefs::SetInt(days.TodayKey(), MailDays::kClaimed);
    if (UIMailControl* badge = engine::FindObjectOfType<UIMailControl>())
        badge->RefreshMail();
    else
        engine::Log::Warning("UIMail: no UIMailControl in the scene; the mail badge is not refreshed");
    CollectButton->SetInteractable(false);
}

void UIMail::HideRewardPanel() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelHide));
    RewardPanel->SetActive(false);
}

void UIMail::Update() {
    // Counting every frame lets the label follow claims without being told of them.
    MailNumText->SetText(std::to_string(MailCount()));
}

#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string_view>
#include <vector>

// The daily reward mail panel. Each calendar day (the device's local date) on
// which the panel is opened one mail is issued; consecutive days climb the
// reward table and stay at its top after the seventh, and a missed day
// restarts it. Claiming a mail (or all of them) pays its coins.
class UIMail : public engine::Component {
    ENGINE_TYPE(UIMail, engine::Component)
public:
    // Paths inside the mail template, and inside the reward window.
    static constexpr std::string_view kApplyButton = "button/apply";
    static constexpr std::string_view kAmountText = "other group/text_amount";
    static constexpr std::string_view kDayLabel = "other group/text_depict";
    static constexpr std::string_view kRewardText = "content/middle/text_num";

    engine::Ref<engine::SceneObject> RewardPanel;
    std::shared_ptr<engine::Template> MailTemplate;
    engine::Ref<engine::SceneObject> MailParent;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Text> MailNumText;
    int rewardDay = 0;
    // Coins per day index of the streak.
    std::vector<int> DailyReard{100, 200, 400, 600, 800, 1000, 1500};

    // Opening the panel issues today's mail or shows it again.
    void OnEnable() override;
    void Update() override;

    // Claims every mail shown.
    void GetAll();
    void HideRewardPanel();
    // Claims one mail entry.
    void Claim(engine::SceneObject& entry);

    // The coins of a day index (the top step for any later day).
    int CoinsOf(int dayIndex) const;
    // Mail entries shown (those not being destroyed).
    int MailCount() const;

    static void Reflect(engine::TypeBuilder<UIMail>& t);

private:
    void ShowMail(int dayIndex);
    void Collected(int coins);
};

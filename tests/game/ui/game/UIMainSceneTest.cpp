/*
 * Drives the hub, both by direct calls and by clicks on its buttons, and reads the outcome back
 * from its scene objects. The cases of a test share one hub and no reset comes between them, so a
 * case starts from what the case before it left. The drink and eat buttons also switch actions of
 * the active input device, which the tests turn off by hand to learn whether a call did any work.
 * Clicks need frames to take effect, while direct calls are checked at once.
 */
#include "game/ui/game/UIMainScene.h"

#include "engine/ui/UISystem.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/controls/Controls.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UIMainSceneTest : public primeval::testing::FeedbackTest {
protected:
    // Dereferences the component unchecked, so the name must be that of an object with an Image.
    Image& Bar(const char* name) const { return *Hud(name).GetComponent<Image>(); }
};

TEST_F(UIMainSceneTest, UpdateDataWritesTheLevelAndFillsTheBarsOfItsNames) {
    struct Case {
        const char* name;
        float current, max;
        const char* level;
        float health, exp, mana;
    };
    // Each row follows the previous one.
    const Case cases[] = {
        {"Level", 7, 50, "7", 1, 0, 1},
        {"Level", 12, 50, "12", 1, 0, 1},
        {"Mana", 50, 100, "12", 1, 0, 0.5f},
        {"Health", 30, 120, "12", 0.25f, 0, 0.5f},
        {"LevelExp", 45, 60, "12", 0.25f, 0.75f, 0.5f},
        {"Stamina", 1, 2, "12", 0.25f, 0.75f, 0.5f}, // other names change nothing
        {"", 1, 2, "12", 0.25f, 0.75f, 0.5f},
        {"level", 3, 2, "12", 0.25f, 0.75f, 0.5f},
    };
    // A bar is current / max, so Health 30 of 120 gives 0.25. The 0.5 that the Mana row wrote must
    // still be there in all later rows, which shows that a name touches its own display only.
    for (const Case& c : cases) {
        hub->UpdateData(c.name, c.current, c.max);
        // The label shows the current value alone, "7" and not 7 of 50, and a Level row moves no
        // bar.
        EXPECT_EQ(Hud("Level").GetComponent<Text>()->GetText(), c.level) << c.name;
        EXPECT_FLOAT_EQ(Bar("HealthBar").FillAmount(), c.health) << c.name;
        EXPECT_FLOAT_EQ(Bar("ExpBar").FillAmount(), c.exp) << c.name;
        EXPECT_FLOAT_EQ(Bar("ManaBar").FillAmount(), c.mana) << c.name;
    }
}

TEST_F(UIMainSceneTest, DrinkAndEatButtonsChangeOnlyWhenTheStateDiffers) {
    using platform::controls::Controls;
    struct Case {
        bool water;
        const char* button;
        int action;
    };
    // Actions 2 and 3 belong to these two buttons; 1 and 4 are checked at the end as the ones that
    // must stay enabled.
    const Case cases[] = {{true, "WaterButton", 2}, {false, "FoodButton", 3}};
    for (const Case& c : cases) {
        auto set = [&](bool state) { c.water ? hub->SetWaterState(state) : hub->SetFoodState(state); };
        // Held by reference, so the checks below see what the hub writes to the device.
        auto& action = Controls::ActiveDevice().Action(c.action);
        set(false); // already hidden: the action is left as it is
        EXPECT_TRUE(action.Enabled()) << c.button;
        // Turning the action off by hand leaves a mark: it reads enabled again only if the next
        // call really acts. The same trick after the first set(true) exposes a repeated call.
        action.SetEnabled(false);
        set(true);
        EXPECT_TRUE(Hud(c.button).ActiveSelf()) << c.button;
        EXPECT_TRUE(action.Enabled()) << c.button;
        action.SetEnabled(false);
        set(true); // the second call does nothing
        EXPECT_FALSE(action.Enabled()) << c.button;
        set(false);
        EXPECT_FALSE(Hud(c.button).ActiveSelf()) << c.button;
        EXPECT_FALSE(action.Enabled()) << c.button;
        set(true);
        // The loop leaves both buttons shown, so the drink button is on screen for the click that
        // follows.
        EXPECT_TRUE(action.Enabled()) << c.button;
    }
    // On screen, the drink button holds its action.
    UISystem::Get().Click("GameUI(Clone)/Canvas/WaterButton");
    bool held = false;
    // Looks after each of up to three frames and stops at the first press seen, because a check
    // after the last frame alone could come when the button has been released.
    for (int i = 0; i < 3 && !held; ++i) {
        World().Step();
        held = Controls::ActiveDevice().Action(2).IsPressed();
    }
    EXPECT_TRUE(held);
    // The other action buttons are not touched.
    EXPECT_TRUE(Controls::ActiveDevice().Action(1).Enabled());
    EXPECT_TRUE(Controls::ActiveDevice().Action(4).Enabled());
}

TEST_F(UIMainSceneTest, GlideStateShowsItsSpriteEvenWhenUnchanged) {
    Image& icon = *Hud("GlideButton").GetComponent<Image>();
    // The comparison sits inside the helper, so each reading of the name also checks that the two
    // sprites agree.
    auto shown = [&] {
        EXPECT_EQ(icon.GetSprite(), icon.OverrideSprite()); // both the sprite and the override sprite
        return icon.GetSprite() ? icon.GetSprite()->Name() : std::string("none");
    };
    // With the sprite cleared, "GlideOff" can only come from the SetIsGliding call and not from
    // the scene.
    icon.SetSprite(nullptr);
    EXPECT_FALSE(hub->IsGliding());
    hub->SetIsGliding(false); // the value it already has: the sprite is still set
    EXPECT_EQ(shown(), "GlideOff");
    hub->ChangeGlideState();
    EXPECT_TRUE(hub->IsGliding());
    EXPECT_EQ(shown(), "GlideOn");
    // The glide button is bound to it in the scene.
    UISystem::Get().Click("GameUI(Clone)/Canvas/GlideButton");
    World().StepFrames(3);
    EXPECT_FALSE(hub->isGliding);
    EXPECT_EQ(shown(), "GlideOff");
}

TEST_F(UIMainSceneTest, PulsesQuestMarkerAndTheHubsLifetime) {
    struct Case {
        const char* type;
        const char* button;
    };
    const Case cases[] = {{"Dino", "DinoButton"}, {"Coin", "CoinButton"}, {"Item", "BagButton"}};
    for (const Case& c : cases) {
        // Neither name has a button, so the row's tween must still be off afterwards. The check
        // also shows that earlier rows did not start it.
        hub->UIAnimation("Egg");
        hub->UIAnimation("");
        EXPECT_FALSE(Hud(c.button).GetComponent<XTweenScale>()->Enabled()) << c.type;
        hub->UIAnimation(c.type);
        EXPECT_TRUE(Hud(c.button).GetComponent<XTweenScale>()->Enabled()) << c.type;
        EXPECT_EQ(Hud(c.button).LocalScale(), Vector3(1.4f, 1.4f, 1)) << c.type; // the pulse starts at once
    }
    hub->SetQuestPoint(true);
    EXPECT_TRUE(Hud("QuestPoint").ActiveSelf());
    hub->SetQuestPoint(false);
    EXPECT_FALSE(Hud("QuestPoint").ActiveSelf());

    EXPECT_EQ(UIMainScene::Instance.Get(), hub);
    // Deactivating is enough to empty the static Instance; the object need not be destroyed. It
    // stands last because the steps above need the live hub.
    hub->Object().SetActive(false);
    EXPECT_FALSE(UIMainScene::Instance);
}

} // namespace

/*
 * Checks what the spawner shows in answer to game events: banners in the PickUps container of the
 * HUD, damage numbers in PickBlood, and effects placed in the world. The tests call the spawner
 * directly, then find the resulting scene objects and compare their text, colours, position and
 * scale. Banners and numbers are lent by a pool and go back to it after a time, so the tests step
 * the world to move between states. Colours and the kill streak carry over from one call to the
 * next, which makes the order of calls inside a test part of what it checks.
 */
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/tween/XTweenPosition.h"
#include "game/ui/tween/XTweenRotation.h"
#include "game/ui/tween/XTweenScale.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SpawnManagerTest : public primeval::testing::FeedbackTest {
protected:
    // The newest banner (the last child of the banner container).
    SceneObject& Banner() const {
        // The container must hold at least one banner, since with no children the index would be
        // -1. Call this after SpawnUI and before the banner's time runs out.
        SceneObject& box = Hud("PickUps");
        return *box.GetChild(box.ChildCount() - 1);
    }
    // Both lookups dereference their result unchecked, so the part must exist on the banner and
    // carry the component. Hidden parts are found too.
    static Text& Label(SceneObject& banner, const char* part) {
        return *banner.Find(part)->GetComponent<Text>();
    }
    static Color Edge(SceneObject& banner, const char* part) {
        return banner.Find(part)->GetComponent<Outline>()->EffectColor();
    }
};

TEST_F(SpawnManagerTest, KillBannersCountAStreakOfKillsAtMostTenSecondsApart) {
    const SpawnManager& s = *spawner;
    const Color white = Color::White(), grey = Color::Grey(), black = Color::Black();
    struct Kill {
        double after; // seconds since the previous banner
        const char* header;
        Color text, outline;
    };
    // The gaps run from one kill to the next. 9 seconds continues the streak, 11 starts it again
    // at OneKill, and 10 still counts, so the limit is inclusive. From there the half-second kills
    // climb to UltraKill, where a further kill stays. Within a streak, a rank's outline colour is
    // the text colour of the next rank.
    const Kill kills[] = {
        {1.0, "OneKill", white, grey},
        {9.0, "DoubleKill", s.colorOrange, s.colorRed},
        {11.0, "OneKill", white, grey}, // a window missed
        {10.0, "DoubleKill", s.colorOrange, s.colorRed},
        {0.5, "TripleKill", s.colorRed, s.colorPink},
        {0.5, "MultiKill", s.colorPink, s.colorPurple},
        {0.5, "UltraKill", s.colorPurple, black},
        {0.5, "UltraKill", s.colorPurple, black},
    };
    for (const Kill& k : kills) {
        World().StepSeconds(k.after);
        // The header passed here does not reach the banner: for this kind the streak decides the
        // text.
        spawner->SpawnUI("Kill", "KillNumber", "LevelExp:20 SkillExp:5", "", "");
        SceneObject& banner = Banner();
        EXPECT_EQ(Label(banner, "Header").GetText(), k.header) << "after " << Time::GameTime();
        EXPECT_EQ(Label(banner, "Header").GetColor(), k.text) << k.header;
        EXPECT_EQ(Edge(banner, "Header"), k.outline) << k.header;
        EXPECT_EQ(Label(banner, "Description").GetColor(), white);
        // The kill time moves forward with each kill, including one that starts a new streak, so a
        // long streak may last more than ten seconds in total.
        EXPECT_FLOAT_EQ(spawner->killTime, Time::GameTime());
    }
}

TEST_F(SpawnManagerTest, BannerColoursPersistFromBannerToBanner) {
    // Straight after construction the description outline is transparent white.
    spawner->SpawnUI("Gold", "Gold", "Nice! $5", "", "");
    // Gold sets only the header's colours, so the description still has the outline it started
    // with.
    EXPECT_EQ(Edge(Banner(), "Description"), Color(1, 1, 1, 0));
    EXPECT_EQ(Label(Banner(), "Header").GetColor(), spawner->colorYellow);
    EXPECT_EQ(Edge(Banner(), "Header"), Color::White());
    struct Step {
        const char* kind;
        Color header, headerOutline, description, descriptionOutline;
    };
    const SpawnManager& s = *spawner;
    const Color white = Color::White(), black = Color::Black(), grey = Color::Grey();
    // The order matters: Egg comes first because it turns the description outline black, and the
    // later rows expect that black to be left over from it.
    const Step steps[] = {
        {"Egg", black, s.colorGreen, white, black},   // any other kind sets both
        {"Gold", s.colorYellow, white, white, black}, // keeps the description colours
        {"LevelUp", Color::Red(), s.colorRed, white, black},
        {"Purchase", s.colorOrange, s.colorYellow, white, black},
        {"NoAds", grey, white, white, black},
        {"HealthBig", s.colorRed, black, white, black},
        {"QuestComplete", s.colorBlue, white, white, black},
        {"Close", white, grey, white, black},
    };
    for (const Step& st : steps) {
        spawner->SpawnUI(st.kind, "Header", "Description", "", "");
        SceneObject& b = Banner();
        EXPECT_EQ(Label(b, "Header").GetColor(), st.header) << st.kind;
        EXPECT_EQ(Edge(b, "Header"), st.headerOutline) << st.kind;
        EXPECT_EQ(Label(b, "Description").GetColor(), st.description) << st.kind;
        EXPECT_EQ(Edge(b, "Description"), st.descriptionOutline) << st.kind;
    }
    // The last step passed "Header", but the Close kind puts its own text there.
    EXPECT_EQ(Label(Banner(), "Header").GetText(), "Close Dino");
}

TEST_F(SpawnManagerTest, ANewBannerBlanksTheOlderOnesAndShowsOnlyWhatItWasGiven) {
    spawner->SpawnUI("PickUp", "PickUp", "Great! Meat +1", "", "");
    SceneObject& first = Banner();
    spawner->SpawnUI("Egg", "", "Dinosaur egg is hatching", "", "");
    SceneObject& second = Banner();
    // The first banner is still in use, so the pool has to hand out another instance.
    ASSERT_NE(&first, &second);
    for (const char* part : {"Icon", "Header", "Description"})
        EXPECT_FALSE(first.Find(part)->ActiveSelf()) << part;
    EXPECT_FALSE(second.Find("Header")->ActiveSelf());
    EXPECT_FALSE(second.Find("Icon")->ActiveSelf());
    EXPECT_TRUE(second.Find("Description")->ActiveSelf());
    EXPECT_TRUE(second.GetComponent<XTweenPosition>()->Enabled()); // slides up into its place
    // Long enough for the slide to end, so the resting place can be compared exactly.
    World().StepSeconds(0.35);
    EXPECT_EQ(second.LocalPosition(), Vector3(0, 64, 0));

    // Taken again from the pool, a banner does not bring back the header of its last use.
    World().StepSeconds(3.0);
    ASSERT_EQ(Hud("PickUps").ChildCount(), 0); // both went back to the pool
    spawner->SpawnUI("Gold", "Gold", "Nice! $5", "", "");
    spawner->SpawnUI("Egg", "", "Have Egg", "", "");
    EXPECT_FALSE(Banner().Find("Header")->ActiveSelf());
    World().StepSeconds(3.0); // a banner handed out again goes back again
    EXPECT_EQ(Hud("PickUps").ChildCount(), 0);
}

TEST_F(SpawnManagerTest, CuesPlayEvenWhenTheBannerContainerIsHidden) {
    Hud("PickUps").SetActive(false);
    spawner->SpawnUI("LevelUp", "Level Up", "Increase Attack Power", "LevelUp", "");
    EXPECT_EQ(AudioRecorder::Current().Count("PlayerLevelUp"), 1);
    // With the container hidden no banner is taken from the pool, so the cue cannot depend on one
    // being shown.
    EXPECT_EQ(pool->SpawnedCount("PickUp"), 0);
    // The headshot kind replaces the cue with one the manager does not know.
    spawner->SpawnUI("Headshot", "Headshot", "", "", "");
    EXPECT_TRUE(Log::Contains("No This AudioClip", LogLevel::Warning));
}

TEST_F(SpawnManagerTest, ABannerWithAnIconGrowsInPlaceWhileItsIconTurns) {
    spawner->SpawnUI("Gold", "Gold", "Nice! $5", "", "UI/Sprites/GlideOn");
    SceneObject& b = Banner();
    SceneObject& icon = *b.Find("Icon");
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_EQ(icon.GetComponent<Image>()->GetSprite()->Name(), "GlideOn");
    EXPECT_EQ(RectTransform::Of(icon).SizeDelta(), Vector2(64, 64)); // the picture's own size
    // A banner with an icon rests at 128, not at the 64 of one without, and swaps the slide for
    // the scale and rotation tweens.
    EXPECT_EQ(b.LocalPosition(), Vector3(0, 128, 0));
    EXPECT_FALSE(b.GetComponent<XTweenPosition>()->Enabled());
    EXPECT_TRUE(b.GetComponent<XTweenScale>()->Enabled());
    EXPECT_TRUE(icon.GetComponent<XTweenRotation>()->Enabled());
    EXPECT_NEAR(b.LocalScale().x, 0.001f, 1e-6f); // grows from nearly nothing
    World().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(b.LocalScale().x, 1.0f);
}

TEST_F(SpawnManagerTest, DamageNumbersShowTheWholePartOverThePointForASecond) {
    struct Case {
        float value;
        const char* text;
    };
    // The fraction is cut off, not rounded: 12.9 gives 12. The minus sign stays in front of a
    // zero, and 3e12, too large for an int, stops at 2147483647.
    const Case cases[] = {{12.9f, "-12"}, {0.7f, "-0"}, {100.0f, "-100"}, {3e12f, "-2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(SpawnManager::DamageText(c.value), c.text) << c.value;

    const Vector3 head(2, 1, 10);
    spawner->SpawnBloodDecreased(head, 1.5f, 12.9f);
    ASSERT_EQ(Hud("PickBlood").ChildCount(), 1);
    SceneObject& number = *Hud("PickBlood").GetChild(0);
    EXPECT_EQ(number.Find("Text")->GetComponent<Text>()->GetText(), "-12");
    // The number is projected from 2 units above the given point, here from y 3 for a head at y 1.
    const Vector3 expected = camera->WorldToScreenPoint(head + Vector3(0, 2, 0));
    EXPECT_NEAR(number.Position().x, expected.x, 1e-3f);
    EXPECT_NEAR(number.Position().y, expected.y, 1e-3f);
    EXPECT_EQ(number.LocalScale(), Vector3::One());
    EXPECT_EQ(spawner->cameraReference.Get(), camera);
    // The two steps bracket the one-second life: still out at 0.95 s, back in the pool at 1.05 s.
    World().StepSeconds(0.95);
    EXPECT_TRUE(pool->IsSpawned(&number));
    World().StepSeconds(0.1);
    EXPECT_FALSE(pool->IsSpawned(&number));

    // Behind the camera there is nothing to show.
    spawner->SpawnBloodDecreased(Vector3(0, 0, -20), 1.0f, 5.0f);
    EXPECT_EQ(pool->SpawnedCount("BloodDecreased"), 0);
}

TEST_F(SpawnManagerTest, EffectsAreNewUnrotatedCopiesOfTheirResource) {
    for (const char* path :
         {"Effect/RevivalEffect", "Effect/LevelUpEffect", "Effect/MoneyEffect", "Effect/InteractEffect"}) {
        spawner->SpawnEffect(Vector3(1, 2, 3), path);
        // Dropping the first 7 characters removes "Effect/", so "Effect/MoneyEffect" is looked up
        // as "MoneyEffect(Clone)".
        const std::string name = std::string(path).substr(7) + "(Clone)";
        SceneObject* effect = SceneObject::FindByName(name);
        ASSERT_NE(effect, nullptr) << path;
        EXPECT_EQ(effect->Position(), Vector3(1, 2, 3));
        EXPECT_EQ(effect->Rotation(), Quaternion::Identity());
    }
    World().StepSeconds(3.1);
    EXPECT_EQ(SceneObject::FindByName("LevelUpEffect(Clone)"), nullptr); // gone after its time
    // A path with no resource behind it throws instead of being passed over silently.
    EXPECT_THROW(spawner->SpawnEffect(Vector3(), "Effect/Nothing"), NotFoundError);
}

} // namespace

// Two creatures on the meadow, one attacking the other until it dies: the whole
// core at work (status, decision, medium, dispatch, posing, contacts, sensing),
// the kill reward when the player's creature was the attacker, and the removal
// of the corpse after its countdown.
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/player/Player.h"
#include "platform/controls/Controls.h"
#include "tests/game/creature/core/CoreScene.h"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::TestBiped;

constexpr const char* kTally = "Game_Kill_Test";
constexpr int kCorpseSteps = 100;
constexpr int kMostSteps = 3000; // a minute of play
constexpr int kAttackButton = 1;

class CreatureSceneTest : public primeval::testing::CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        manager->TimeAfterDead = kCorpseSteps;
    }
    // The prey stands side-on just ahead of the attacker's jaws, a little larger.
    TestBiped* PlacePrey() {
        TestBiped* prey = PlaceOnGround("Prey", 128, 101.2f, 90);
        prey->Object().SetLocalScale(Vector3::One() * 1.3f);
        prey->ResetSize();
        prey->MaxHealth = prey->Health = prey->beforeHealth = 20;
        prey->LevelExperience = 4;       // below the player's first level-up
        prey->anm->SetFloat("Turn", 90); // the heading it holds
        return prey;
    }
    // Steps until `done` holds or kMostSteps have run; answers the steps taken.
    template <class Done>
    int StepUntil(Done&& done) {
        int steps = 0;
        while (!done() && steps < kMostSteps) {
            World().Step();
            ++steps;
        }
        return steps;
    }

    // The attacker, facing the prey, attacks until the prey dies; every bite takes
    // 5 (the lowest damage; the prey regains a little between them), so the
    // fourth bite after the first kills. Then the attacker stops and steps away
    // from the corpse (an attack on it would keep its countdown at the start),
    // and the prey's next status update handles its death.
    void FightToTheDeath(TestBiped& attacker, TestBiped& prey, const std::function<void(bool)>& attack) {
        attack(true);
        std::vector<float> healths;
        const int steps = StepUntil([&] {
            if (healths.empty() || prey.Health < healths.back() - 1) healths.push_back(prey.Health);
            return prey.Health <= 0.0f;
        });
        ASSERT_LT(steps, kMostSteps) << "the prey survived, bitten " << healths.size() - 1 << " times";
        ASSERT_EQ(healths.size(), 5u);
        for (std::size_t i = 1; i < healths.size(); ++i)
            EXPECT_NEAR(healths[i - 1] - healths[i], 5.0f, 0.25f) << i;
        EXPECT_EQ(prey.Health, 0.0f);
        // The attacker engaged its own kind.
        EXPECT_EQ(attacker.behavior, "Contest");
        EXPECT_EQ(attacker.objTGT.Get(), &prey.Object());

        attack(false);
        attacker.Object().SetPosition(attacker.Object().Position() - Vector3(0, 0, 6));
        World().Step();
        EXPECT_EQ(prey.behavior, "Dead");
        ASSERT_EQ(manager->deadList.size(), 1u);
        EXPECT_EQ(manager->deadList[0].Get(), &prey.Object());
    }

    // The death animation plays and its cue marks the corpse; the countdown runs
    // from 0 to -100, one a step, and the step after ends it in removal.
    void ExpectRemovalAfterTheCountdown(TestBiped& prey) {
        bool markedDead = false;
        const int removedAfter = StepUntil([&] {
            const bool gone = SceneObject::FindByName("Prey") == nullptr;
            if (!gone) markedDead = markedDead || prey.IsDead;
            return gone;
        });
        EXPECT_TRUE(markedDead);
        EXPECT_EQ(removedAfter, kCorpseSteps + 1);
        EXPECT_TRUE(manager->deadList.empty());
        EXPECT_EQ(manager->creaturesList.size(), 2u); // the two others
    }
};

TEST_F(CreatureSceneTest,
       ThePlayersCreatureBitesAWildOneToDeathEarnsItsRewardAndTheCorpseGoesAfterItsCountdown) {
    TestBiped* player = PlacePlayer("Player", 128, 100);
    TestBiped* prey = PlacePrey();
    PlaceOnGround("Bystander", 60, 100);
    FightToTheDeath(*player, *prey, [](bool held) {
        auto& controls = platform::controls::Controls::Current();
        held ? controls.ButtonDown(kAttackButton) : controls.ButtonUp(kAttackButton);
    });
    EXPECT_TRUE(prey->IsPlayerAttack);
    EXPECT_EQ(Prefs::GetInt(kTally, 0), 1);
    EXPECT_FLOAT_EQ(Player::Instance->CurrentExp, 4.0f);
    EXPECT_FLOAT_EQ(Player::Instance->skillExperience, prey->SkillExperience);
    ExpectRemovalAfterTheCountdown(*prey);
}

TEST_F(CreatureSceneTest, AWildCreaturesKillPaysThePlayerNothingAndTheCorpseGoesAllTheSame) {
    PlacePlayer("Player", 60, 100);
    TestBiped* hunter = PlaceOnGround("Hunter", 128, 100);
    TestBiped* prey = PlacePrey();
    FightToTheDeath(*hunter, *prey, [&](bool held) { hunter->holdAttack = held; });
    EXPECT_FALSE(prey->IsPlayerAttack);
    EXPECT_FALSE(Prefs::HasKey(kTally));
    EXPECT_FLOAT_EQ(Player::Instance->CurrentExp, 0.0f);
    EXPECT_FLOAT_EQ(Player::Instance->skillExperience, 0.0f);
    ExpectRemovalAfterTheCountdown(*prey);
}

} // namespace

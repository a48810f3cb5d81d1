// The custom-target list: the spawner's reset, friends to follow and the
// player as an enemy.
#include "engine/core/Error.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class CreatureTargetsTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Field");
        walker = SceneObject::FindByName("Walker 1")->GetComponent<Creature>();
    }
    Creature* walker = nullptr;
};

TEST_F(CreatureTargetsTest, ResetClearsTheListExceptOnThePlayersCreature) {
    ASSERT_EQ(walker->TargetEditor.size(), 1u); // the template's friend
    walker->IsPlayer = true;
    walker->ResetTarget();
    EXPECT_EQ(walker->TargetEditor.size(), 1u);
    walker->IsPlayer = false;
    walker->ResetTarget();
    EXPECT_TRUE(walker->TargetEditor.empty());
}

TEST_F(CreatureTargetsTest, AFriendIsFollowedEverywhere) {
    SceneObject* partner = SceneObject::Create("Partner");
    walker->AddFriend(partner);
    walker->AddFriend(partner); // each call adds an entry
    ASSERT_EQ(walker->TargetEditor.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(walker->TargetEditor[i]._TargetObject, partner);
        EXPECT_EQ(walker->TargetEditor[i]._TargetType, Creature::TargetType::Friend);
        EXPECT_EQ(walker->TargetEditor[i].MaxRange, 5000);
    }
}

TEST_F(CreatureTargetsTest, ThePlayerBecomesTheEnemyOfACreatureWithoutCustomTargets) {
    // A creature that already has custom targets keeps them, player record or not.
    walker->AddPlayerToTarget();
    EXPECT_EQ(walker->TargetEditor.size(), 1u);

    walker->TargetEditor.clear();
    EXPECT_THROW(walker->AddPlayerToTarget(), MissingReferenceError); // no player record
    EXPECT_TRUE(walker->TargetEditor.empty());

    Player* player = SceneObject::FindByName("Walker 2")->AddComponent<Player>();
    walker->AddPlayerToTarget();
    walker->AddPlayerToTarget(); // once only
    ASSERT_EQ(walker->TargetEditor.size(), 1u);
    EXPECT_EQ(walker->TargetEditor[0]._TargetObject, &player->Object());
    EXPECT_EQ(walker->TargetEditor[0]._TargetType, Creature::TargetType::Enemy);
    EXPECT_EQ(walker->TargetEditor[0].MaxRange, 30); // the template's AttackRange
}

} // namespace

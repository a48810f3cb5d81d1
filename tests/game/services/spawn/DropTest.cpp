#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/services/feedback/AutoRotate.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>
#include <map>

using namespace engine;

namespace {

// The feedback set-up with the player's creature at the origin facing +z and
// the ground (on "WalkLayer") with its top at y -5.
class DropTest : public primeval::testing::FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        camera->Object().AddComponent<Manager>();
        SceneObject* ground = SceneObject::Create("Ground");
        ground->SetLayer(Layers::NameToLayer("WalkLayer"));
        ground->SetPosition({0, -5.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        playerObject = SceneObject::Create("Player");
        SceneObject::Create("Body")->SetParent(playerObject, false);
        creature = playerObject->AddComponent<Creature>();
        player = playerObject->AddComponent<Player>();
        World().Step();
    }
    // What the drop of one kill became: the pool key "Coin" or the name of the new object, and where.
    std::pair<std::string, Vector3> Drop(float health) {
        const int coins = pool->SpawnedCount("Coin");
        const std::vector<AutoRotate*> before = FindObjectsOfType<AutoRotate>();
        spawner->SpawnInventoryItems(health);
        for (AutoRotate* r : FindObjectsOfType<AutoRotate>()) {
            if (std::find(before.begin(), before.end(), r) != before.end()) continue;
            SceneObject& o = r->Object();
            EXPECT_EQ(o.Rotation(), Quaternion::Identity());
            const std::string name = pool->SpawnedCount("Coin") > coins ? "Coin" : o.Name();
            Destroy(&o);
            return {name, o.Position()};
        }
        return {"nothing", {}};
    }

    SceneObject* playerObject = nullptr;
    Creature* creature = nullptr;
    Player* player = nullptr;
};

TEST_F(DropTest, TheDrawPicksTheDropFromTheLowOrTheHighPartOfTheTable) {
    struct Case {
        float health;
        int draw;
        const char* drop;
    };
    const Case cases[] = {
        {100, 0, "Coin"},
        {100, 3, "Coin"},
        {100, 4, "InventoryBlood(Clone)"},
        {100, 5, "InventoryBlood(Clone)"},
        {100, 6, "InventoryMana(Clone)"},
        {100.5f, 3, "Coin"},
        {100.5f, 7, "InventoryRevival(Clone)"},
        {100.5f, 8, "InventoryLevelExperience(Clone)"},
        {100.5f, 9, "InventorySkillExperience(Clone)"},
    };
    Random::StartRecording();
    for (const Case& c : cases) {
        Random::ClearDraws();
        Random::Force(c.draw);
        EXPECT_EQ(Drop(c.health).first, c.drop) << c.health << " " << c.draw;
        ASSERT_EQ(Random::Draws().size(), 1u);
        // A whole number from 0 to 6 up to 100 health (exactly 100 included), else from 3 to 9.
        EXPECT_EQ(Random::Draws()[0].lo, c.health <= 100 ? 0 : 3) << c.health;
        EXPECT_EQ(Random::Draws()[0].hi, c.health <= 100 ? 7 : 10) << c.health;
    }
    Random::StopRecording();

    // Seeded draws for a weak creature give coins, blood and mana only, and all of them.
    std::map<std::string, int> seen;
    for (int i = 0; i < 70; ++i) ++seen[Drop(40).first];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(seen["Coin"], seen["InventoryBlood(Clone)"]);
    EXPECT_GT(seen["InventoryMana(Clone)"], 0);
}

TEST_F(DropTest, ADropLandsAheadOfThePlayerOnTheGroundUnlessThePlayerSwims) {
    player->SpawnForwardLength = 12;
    playerObject->SetEulerAngles({0, 90, 0}); // facing +x
    struct Case {
        bool inWater;
        Vector3 at;
    };
    for (const Case c : {Case{false, {12, -3, 0}}, Case{true, {12, 0, 0}}}) {
        creature->IsInWater = c.inWater;
        for (int draw : {0, 4}) { // a pooled coin and a new item
            Random::Force(draw);
            const Vector3 at = Drop(50).second;
            EXPECT_NEAR(Vector3::Distance(at, c.at), 0.0f, 1e-3f) << c.inWater << " " << draw;
        }
    }
    // Beyond the ground the ray meets nothing: the raw point.
    creature->IsInWater = false;
    player->SpawnForwardLength = 200;
    Random::Force(0);
    EXPECT_NEAR(Vector3::Distance(Drop(50).second, Vector3(200, 0, 0)), 0.0f, 1e-3f);
}

} // namespace

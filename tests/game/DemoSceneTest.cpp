#include "engine/audio/AudioRecorder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/creature/wild/Elongata.h"
#include "game/player/Player.h"
#include "game/player/items/PlayerInventory.h"
#include "game/player/quests/PrefsQuest.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/quests/Quest.h"
#include "platform/quests/QuestCounter.h"
#include "platform/quests/QuestInstance.h"
#include "platform/quests/QuestSystem.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// The shipped demo scene: a creature of the record on the terrain, a Manager on the main camera.
class DemoSceneTest : public primeval::testing::WorldTest {
protected:
    // Stands the player's creature on the ground at `at` (x and z) and lets half a second run.
    SceneObject& StandPlayerAt(Vector3 at) {
        SceneObject& player = Player::Instance->Object();
        at.y = Terrain::ActiveTerrain()->SampleHeight(at) + 0.1f;
        player.SetPosition(at);
        World().StepSeconds(0.5);
        return player;
    }
};

TEST_F(DemoSceneTest, ACreatureStandsOnTheTerrainRegisteredWithTheCamerasManager) {
    World().Scenes().LoadNow("GameScene");
    auto* manager = SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->T.Get(), Terrain::ActiveTerrain());
    EXPECT_EQ(manager->walkableLayer, 1 << 8);

    SceneObject* troo = SceneObject::FindByName("Troo 1");
    ASSERT_NE(troo, nullptr);
    auto* creature = troo->GetComponent<Creature>();
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->main.Get(), manager);
    EXPECT_EQ(std::count_if(manager->creaturesList.begin(), manager->creaturesList.end(),
                            [&](const auto& o) { return o.Get() == troo; }),
              1);
    EXPECT_EQ(creature->specie, "Troo");
    EXPECT_FLOAT_EQ(creature->size, 1.0f);
    EXPECT_NEAR(creature->withersSize, 0.9f, 1e-5f);

    const Ref<SceneObject> volume = SceneObject::FindByName("TrooVolume");
    World().StepSeconds(3);
    const float ground = Terrain::ActiveTerrain()->SampleHeight(troo->Position());
    EXPECT_NEAR(troo->Position().y, ground, 0.1f); // held on the ground it senses
    // The player starts in the Troo's volume: the spawner brings three into play.
    EXPECT_EQ(SpawnManager::Instance->Dinos.at(0).CurrentNumber, 3);
    EXPECT_FALSE(volume->ActiveSelf());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace

namespace {

// A removed creature counts down the first species whose name its own name
// contains, so a name that contains another must come before it.
TEST_F(DemoSceneTest, NoSpeciesNameContainsTheNameOfASpeciesListedBeforeIt) {
    World().Scenes().LoadNow("GameScene");
    const auto& table = SpawnManager::Instance->Dinos;
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_FALSE(table[i].DinoName.empty()) << i;
        EXPECT_TRUE(Resources::Load<Template>("Dinos/" + table[i].DinoName)) << table[i].DinoName;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_EQ(table[i].DinoName.find(table[j].DinoName), std::string::npos)
                << table[i].DinoName << " contains " << table[j].DinoName << ", listed before it";
    }
}

// The creatures the scene itself places start on the terrain, not inside it: once
// simulated each stands on the ground it senses and finds a way to wander.
TEST_F(DemoSceneTest, TheScenesOwnCreaturesStandOnTheTerrain) {
    World().Scenes().LoadNow("GameScene");
    auto* manager = SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
    manager->RealtimeGame = true; // seen or not
    World().StepSeconds(3);
    int placed = 0;
    for (const Ref<SceneObject>& o : manager->creaturesList) {
        const Creature* c = o ? o->GetComponent<Creature>() : nullptr;
        if (!c || c->IsSpawned) continue;
        ++placed;
        EXPECT_NEAR(o->Position().y, Terrain::ActiveTerrain()->SampleHeight(o->Position()), 0.2f) << o->Name();
    }
    EXPECT_GE(placed, 3); // "Troo 1", "Carn 1", the player's and the partner still to be found
}

// The hub's kill quest counts the wild creatures the player kills: a wild
// creature's death by the player sends the quest message of its kind.
TEST_F(DemoSceneTest, APlayersKillOfAWildCreatureCountsTowardTheKillQuestOfItsKind) {
    using namespace platform::quests;
    World().Scenes().LoadNow("GameScene");
    QuestInstance* quest = QuestSystem::AcceptQuest(Resources::Load<Quest>("Quests/KillTroo"));
    ASSERT_NE(quest, nullptr);
    SceneObject::FindByName("Main Camera")->GetComponent<Manager>()->RealtimeGame = true; // seen or not
    World().StepFrames(2);
    auto* troo = SceneObject::FindByName("Troo 1")->GetComponent<Creature>();
    auto* carn = SceneObject::FindByName("Carn 1")->GetComponent<Creature>();
    for (Creature* prey : {carn, troo}) {
        prey->IsPlayerAttack = true;
        prey->Health = 0;
    }
    World().StepFrames(3);
    EXPECT_EQ(troo->behavior, "Dead");
    EXPECT_EQ(carn->behavior, "Dead");
    EXPECT_EQ(quest->GetCounter(0)->Value(), 1); // the Carn's death is not a Troo's
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The ambush creature sits on the ground of its lair, so the player's creature
// walking into the lair wakes it (its body collider comes on and it takes the
// player as its target).
TEST_F(DemoSceneTest, ThePlayerWalkingIntoTheLairWakesTheAmbushCreature) {
    World().Scenes().LoadNow("GameScene");
    World().StepFrames(2);
    SceneObject& lair = *SceneObject::FindByName("Elongata 1");
    Elongata& ambush = *lair.GetComponent<Elongata>();
    EXPECT_NEAR(lair.Position().y, Terrain::ActiveTerrain()->SampleHeight(lair.Position()), 0.1f);
    SceneObject& player = StandPlayerAt(lair.Position() + Vector3(10, 0, 0)); // inside the lair's reach of 14
    EXPECT_EQ(ambush.Target.Get(), &player);
    EXPECT_TRUE(ambush.ColliderSet->Enabled());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The crate in the open world breaks with its sound when the player's creature walks into it.
TEST_F(DemoSceneTest, ThePlayerWalkingIntoTheCrateBreaksItWithItsSound) {
    World().Scenes().LoadNow("GameScene");
    World().StepFrames(2);
    const Ref<SceneObject> crate = SceneObject::FindByName("BreakableCrate");
    ASSERT_TRUE(crate);
    EXPECT_NEAR(crate->Position().y, Terrain::ActiveTerrain()->SampleHeight(crate->Position()), 0.1f);
    StandPlayerAt(crate->Position());
    EXPECT_FALSE(crate);
    EXPECT_EQ(AudioRecorder::Current().Count("CrateBreak"), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace

namespace {

// The quest taken in the preparation hub is played in the game scene: resumed
// with the count carried from the last scene, advanced by a kill, and paid.
TEST_F(DemoSceneTest, TheQuestTakenInTheHubIsResumedAdvancedAndPaid) {
    using namespace platform::quests;
    PrefsQuest::currentQuestId = "KillTroo";
    PrefsQuest::QuestCounter = 2;
    World().Scenes().LoadNow("GameScene");
    SceneObject::FindByName("Main Camera")->GetComponent<Manager>()->RealtimeGame = true; // seen or not
    World().StepFrames(2);
    QuestInstance* quest = QuestSystem::GetQuestInstance("KillTroo");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->GetCounter(0)->Value(), 2);
    const int coins = PrefsKey::GameCoins();

    auto* troo = SceneObject::FindByName("Troo 1")->GetComponent<Creature>();
    troo->IsPlayerAttack = true;
    troo->Health = 0;
    World().StepFrames(3);
    EXPECT_EQ(QuestSystem::GetQuestState("KillTroo"), QuestState::Successful);
    EXPECT_GE(PrefsKey::GameCoins(), coins + 100); // the reward, beside the kill's own coins
    EXPECT_EQ(Prefs::GetInt("Game_Quest_0", -1), 2);
    EXPECT_EQ(PrefsQuest::currentQuestId, "");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace

namespace {

// The hub's second quest places the lost egg ahead of the player when the game
// scene resumes it; walking under the egg finds it, and the quest pays.
TEST_F(DemoSceneTest, TheFindQuestPlacesItsEggWhichTheCreatureFindsOnFoot) {
    using namespace platform::quests;
    PrefsQuest::currentQuestId = "FindEgg";
    World().Scenes().LoadNow("GameScene");
    World().StepFrames(2);
    SceneObject* egg = SceneObject::FindByName("QuestEgg(Clone)");
    ASSERT_NE(egg, nullptr);
    ASSERT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::Active);
    const int coins = PrefsKey::GameCoins();
    const Vector3 at = egg->Position();
    Player::player->SetPosition(Vector3(at.x, Terrain::ActiveTerrain()->SampleHeight(at), at.z));
    World().StepSeconds(0.5);
    EXPECT_EQ(QuestSystem::GetQuestState("FindEgg"), QuestState::Successful);
    EXPECT_EQ(PrefsKey::GameCoins(), coins + 40);
    EXPECT_NE(Player::player->GetComponent<PlayerInventory>()->GetItemIndexByName("LostEgg"), -1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace

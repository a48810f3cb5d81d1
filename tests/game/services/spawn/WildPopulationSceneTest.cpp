// The open world's wild species as shipped: every species class the game builds
// has its row in the spawner's table and a trigger volume where its medium is,
// walking the player's creature into a place's volumes brings each of its
// species into play at its minimum, and each creature brought in is marked on
// the world map.
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Image.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/creature/wild/WildRoster.h"
#include "game/player/Player.h"
#include "game/services/spawn/DinoSpawnManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/game/map/TeleportMiniMapClickEvent.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

class WildPopulationSceneTest : public primeval::testing::WorldTest {
protected:
    void Load() {
        World().Scenes().LoadNow("GameScene");
        spawner = SpawnManager::Instance.Get();
        manager = SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
        terrain = Terrain::ActiveTerrain();
    }

    struct Volume {
        DinoSpawnManager* trigger;
        Vector3 low, high; // the box in world space (the volumes are not turned)
    };
    static std::vector<Volume> Volumes() {
        std::vector<Volume> out;
        for (DinoSpawnManager* v : FindObjectsOfType<DinoSpawnManager>(true)) {
            const auto* box = v->Object().GetComponent<BoxCollider>();
            EXPECT_TRUE(box && box->IsTrigger()) << v->Object().Name();
            if (!box) continue;
            const Vector3 centre = v->Object().Position() + box->Center();
            out.push_back({v, centre - box->Size() * 0.5f, centre + box->Size() * 0.5f});
        }
        return out;
    }

    // The terrain's height under a point.
    float Ground(const Vector3& at) const { return terrain->SampleHeight(at); }

    SpawnManager* spawner = nullptr;
    Manager* manager = nullptr;
    Terrain* terrain = nullptr;
};

// Every species class of the roster is in the table once (and nothing else
// is), each row has a volume named after it, and the volume lies where the
// species' medium is: a walker's on dry ground, a swimmer's over water with
// the surface inside it, an amphibian's over its ground or the water. A row
// placed around spawn points has them, a swimmer's over water.
TEST_F(WildPopulationSceneTest, EveryWildSpeciesHasItsRowAndAVolumeWhereItsMediumIs) {
    Load();
    const float water = manager->WaterAlt;
    const auto& table = spawner->Dinos;

    std::set<std::string> roster, listed;
    for (const wild::RosterEntry& e : wild::Roster()) roster.insert(e.code);
    for (const SpawnManager::DinosState& row : table)
        EXPECT_TRUE(listed.insert(row.DinoName).second) << row.DinoName << " is listed twice";
    EXPECT_EQ(listed, roster);

    std::map<int, int> volumesOf;
    for (const Volume& v : Volumes()) {
        const std::string& name = v.trigger->Object().Name();
        const int index = v.trigger->SpawnIndex;
        ASSERT_TRUE(index >= 0 && index < static_cast<int>(table.size())) << name << " indexes " << index;
        const SpawnManager::DinosState& row = table[index];
        ++volumesOf[index];
        EXPECT_EQ(name, row.DinoName + "Volume") << "index " << index;
        EXPECT_TRUE(v.trigger->Object().ActiveSelf()) << name;

        const Vector3 centre = (v.low + v.high) * 0.5f;
        const float ground = Ground(centre);
        const float stand = std::max(ground, water);
        EXPECT_TRUE(stand >= v.low.y && stand <= v.high.y)
            << name << ": stands at " << stand << ", the volume spans " << v.low.y << ".." << v.high.y;
        if (row.DinoMoveType == MoveType::Walk) {
            EXPECT_GT(ground, water) << name << " is not on dry ground";
        } else if (row.DinoMoveType == MoveType::Swim) {
            EXPECT_LT(ground, water) << name << " is not over water";
        }
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SpawnManager::DinosState& row = table[i];
        EXPECT_GE(volumesOf[static_cast<int>(i)], 1) << row.DinoName << " has no volume";
        if (row.IsRandomPoint) continue;
        EXPECT_FALSE(row.SpawnerPoints.empty()) << row.DinoName;
        for (const Ref<SceneObject>& point : row.SpawnerPoints) {
            ASSERT_TRUE(point) << row.DinoName;
            if (row.DinoMoveType != MoveType::Walk) {
                EXPECT_LT(Ground(point->Position()), water) << row.DinoName << "'s spawn point is not over water";
            }
        }
    }
}

// The creature of the pool key `species` ("Spino001" is a Spino, "Spino_NoSwim001" is not).
bool IsOf(const std::string& object, const std::string& species) {
    if (object.rfind(species, 0) != 0 || object.size() == species.size()) return false;
    return std::all_of(object.begin() + static_cast<std::ptrdiff_t>(species.size()), object.end(),
                       [](unsigned char c) { return std::isdigit(c); });
}

// A wild creature the spawner brings into play shows its map marker, whose
// icon the world map adds where the creature came into play; the creatures
// placed by the scene itself keep theirs hidden.
TEST_F(WildPopulationSceneTest, ASpawnedCreatureIsMarkedOnTheWorldMapWhereItCameIntoPlay) {
    Load();
    World().Step();
    const TeleportMiniMapClickEvent& map = *UIMainScene::Instance->miniMapClick;
    const auto creatureIcons = [&map] {
        std::vector<const SceneObject*> out;
        for (const SceneObject* icon : map.IconParent->Children()) {
            const auto* image = icon->GetComponent<Image>();
            if (image && image->GetSprite() && image->GetSprite()->Name() == "MapCreature") out.push_back(icon);
        }
        return out;
    };
    const std::size_t before = creatureIcons().size(); // the unfound partner's, when the family placed it
    // The start's volumes bring the meadow's species in; the first comes half a second later.
    const Creature* first = nullptr;
    for (int frame = 0; frame < 300 && !first; ++frame) {
        World().Step();
        for (const Ref<SceneObject>& o : manager->creaturesList) {
            const Creature* c = o ? o->GetComponent<Creature>() : nullptr;
            if (c && c->IsSpawned) first = c;
        }
    }
    ASSERT_NE(first, nullptr);
    const SceneObject* marker = first->Object().Find(SpawnManager::kMapMarker);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    World().Step(); // the marker's icon is added as it starts, on the next frame
    ASSERT_EQ(creatureIcons().size(), before + 1);
    const Vector3 at = first->Object().Position();
    const Vector3 icon = creatureIcons().front()->LocalPosition(); // the newest is first among its siblings
    const Vector2 expected = map.WorldToMap(at.x, at.z);
    EXPECT_NEAR(icon.x, expected.x, 0.5f);
    EXPECT_NEAR(icon.y, expected.y, 0.5f);

    World().StepSeconds(5);
    std::size_t spawned = 0;
    for (const Ref<SceneObject>& o : manager->creaturesList) {
        const Creature* c = o ? o->GetComponent<Creature>() : nullptr;
        if (!c || !c->IsSpawned) continue;
        ++spawned;
        const SceneObject* pivot = o->Find(SpawnManager::kMapMarker);
        ASSERT_NE(pivot, nullptr) << o->Name();
        EXPECT_TRUE(pivot->ActiveSelf()) << o->Name();
    }
    EXPECT_GT(spawned, 1u);
    EXPECT_EQ(creatureIcons().size(), before + spawned) << "one icon per creature brought into play";
    // The creatures the scene places itself are not the spawner's: no marker.
    for (const char* placed : {"Troo 1", "Carn 1"}) {
        const SceneObject* pivot = Require(SceneObject::FindByName(placed), placed).Find(SpawnManager::kMapMarker);
        ASSERT_NE(pivot, nullptr) << placed;
        EXPECT_FALSE(pivot->ActiveSelf()) << placed;
    }
}

// One place per case, named by one of its volumes: the player's creature is
// taken out of the start and walks into the place over two seconds. Every
// species whose volume it entered comes into play at its minimum (the
// swimmers under the water line, the others on land or at the surface, each
// with the medium its class moves in), no other species does, and the log
// stays clean.
class WildSpeciesPlaceTest : public WildPopulationSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WildSpeciesPlaceTest, WalkingIntoAPlaceBringsItsSpeciesIntoPlayAtTheirMinimum) {
    Load();
    const float water = manager->WaterAlt;
    SceneObject* target = SceneObject::FindByName(GetParam());
    ASSERT_NE(target, nullptr) << GetParam();
    SceneObject& player = Player::Instance->Object();
    auto* body = player.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);

    // From 45 units west of the volume to its middle, at the level it stands on.
    const Vector3 to = target->Position();
    const Vector3 from = to - Vector3(45, 0, 0);
    auto standAt = [&](Vector3 p) {
        p.y = std::max(Ground(p), water) + 0.2f;
        player.SetPosition(p);
        body->SetVelocity(Vector3::Zero());
    };
    standAt(from); // before the first physics step: the start's volumes never see it
    const double walkStart = Time::GameTimeAsDouble();
    for (double t = 0; t < 2.0; t = Time::GameTimeAsDouble() - walkStart) {
        standAt(from + (to - from) * static_cast<float>(t / 2.0));
        World().Step();
    }
    standAt(to);

    std::vector<const SpawnManager::DinosState*> entered;
    for (const Volume& v : Volumes())
        if (!v.trigger->Object().ActiveSelf()) entered.push_back(&spawner->Dinos[v.trigger->SpawnIndex]);
    ASSERT_FALSE(target->ActiveSelf()) << "the walk never entered " << GetParam();
    auto filled = [&] {
        return std::all_of(entered.begin(), entered.end(),
                           [](const auto* row) { return row->CurrentNumber >= row->MinNumber; });
    };
    // The spawns are staggered half a second apart.
    const double limit = Time::GameTimeAsDouble() + 30.0;
    while (!filled() && Time::GameTimeAsDouble() < limit) World().Step();
    World().StepSeconds(1); // and no more come

    platform::pool::Pool& pool = *platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
    for (const SpawnManager::DinosState& row : spawner->Dinos) {
        const bool in = std::find(entered.begin(), entered.end(), &row) != entered.end();
        if (!in) {
            EXPECT_FALSE(row.IsPoolCreated) << row.DinoName << " came into play without its volume";
            EXPECT_EQ(row.CurrentNumber, 0) << row.DinoName;
            continue;
        }
        EXPECT_EQ(row.CurrentNumber, row.MinNumber) << row.DinoName;
        ASSERT_TRUE(pool.HasKey(row.DinoName)) << row.DinoName;
        EXPECT_EQ(pool.SpawnedCount(row.DinoName), row.MinNumber) << row.DinoName;
        int placed = 0;
        for (const Ref<SceneObject>& o : manager->creaturesList) {
            const Creature* c = o ? o->GetComponent<Creature>() : nullptr;
            if (!c || !c->IsSpawned || !IsOf(o->Name(), row.DinoName)) continue;
            ++placed;
            const MoveType medium = !c->CanSwim ? MoveType::Walk : c->CanWalk ? MoveType::Both : MoveType::Swim;
            EXPECT_EQ(row.DinoMoveType, medium) << row.DinoName << " does not move in its class's medium";
            if (row.DinoMoveType == MoveType::Swim) {
                EXPECT_LT(o->Position().y, water) << o->Name();
            } else {
                EXPECT_GT(o->Position().y, water - 0.5f) << o->Name();
            }
        }
        EXPECT_EQ(placed, row.MinNumber) << row.DinoName;
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

// The start's meadow, the grove ahead of it, the plateau, the valley, the
// thicket, the ridge, the hilltop and the lake's two shores.
INSTANTIATE_TEST_SUITE_P(Places, WildSpeciesPlaceTest,
                         ::testing::Values("TrooVolume", "GalliVolume", "AnkyVolume", "OuraVolume", "CompVolume",
                                           "CarnVolume", "DimoVolume", "LeedVolume", "MosaVolume"));

} // namespace

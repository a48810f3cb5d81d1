/*
 * Checks how the spawner places the player's partner and children, and how it finds a free point
 * on the ground for them. The saved records are set first, then a scene is loaded and stepped
 * once, and during that frame the family is placed according to the records and the kind of scene.
 * The tests then find the clones by name and compare their flags, targets, skins and distance with
 * the records.
 */
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/home/Child.h"
#include "game/home/ChildData.h"
#include "game/home/PlayerSkin.h"
#include "game/home/UIHomeScene.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/services/spawn/SpawnFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class FamilyTest : public primeval::testing::SpawnTest {
protected:
    // Tests change a record through one call and read it through another, so they rely on a change
    // being visible to later loads of the same number.
    static std::shared_ptr<Home::ChildData> Baby(int n) {
        return Resources::Load<Home::ChildData>("Family/Baby" + std::to_string(n));
    }
    // Loads a scene with a home hub beside the spawner, so a found partner is handed to it.
    void LoadWithHub(std::string_view scene) {
        // The hub has to be created between the load and the step, so that it is there when the
        // partner is placed. The fixture's pointers are fetched again afterwards because each load
        // brings a new spawner, pool and player.
        World().Scenes().LoadNow(scene);
        SceneObject::Create("Home Hub")->AddComponent<Home::UIHomeScene>();
        World().Step();
        spawner = SpawnManager::Instance.Get();
        pool = platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
        player = Player::Instance->PlayerCreature.Get();
    }
    // Finds spawned copies by the "(Clone)" suffix added to their template's name, so an object
    // bearing the bare name is not counted.
    static std::vector<Creature*> Members(std::string_view name) {
        std::vector<Creature*> out;
        for (Creature* c : FindObjectsOfType<Creature>())
            if (c->Object().Name() == std::string(name) + "(Clone)") out.push_back(c);
        return out;
    }
    // Being a friend is an entry in the creature's own target list that names the player's object
    // with the type Friend.
    bool IsFriendOfPlayer(const Creature& c) const {
        return std::any_of(c.TargetEditor.begin(), c.TargetEditor.end(), [&](const Creature::_TargetEditor& t) {
            return t._TargetObject.Get() == &player->Object() && t._TargetType == Creature::TargetType::Friend;
        });
    }
    float Distance2D(const Creature& c) const {
        // Takes the larger of the two axis distances, since the placement range is a square:
        // offsets of 400 and -450 count as 450, within a range of 500, though the straight
        // distance is about 602.
        const Vector3 d = c.Object().Position() - player->Object().Position();
        return std::max(std::fabs(d.x), std::fabs(d.z));
    }
};

TEST_F(FamilyTest, ThePartnerIsPlacedByTheSceneAndWhetherItIsFoundAndFollows) {
    struct Case {
        const char* scene;
        bool found, follows;
        bool placed;
        float range; // of the placement around the player
    };
    // In the game a lost partner is placed far out whatever the follow flag says, and a found one
    // nearby only if it follows. At home a found one is placed even without following, and a lost
    // one is not.
    const Case cases[] = {
        {"SpawnGame", false, true, true, 500},  {"SpawnGame", false, false, true, 500},
        {"SpawnGame", true, true, true, 50},    {"SpawnGame", true, false, false, 0},
        {"SpawnHome", true, false, true, 50},   {"SpawnHome", false, true, false, 0},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.scene) + (c.found ? " found" : " lost") + (c.follows ? " follows" : "");
        // Both records have to be written before the load, which is when they take effect.
        Prefs::SetInt("Home_Partner", c.found ? 1 : 0); // the game only ever marks it found
        PrefsKey::SetPartnerFollow(c.follows);
        LoadWithHub(c.scene);
        const bool game = std::string_view(c.scene) == "SpawnGame";
        const std::vector<Creature*> partners = Members("Partner");
        ASSERT_EQ(partners.size(), c.placed ? 1u : 0u) << label;
        // Only the home scene hands its partner to the hub; in the game the hub stays empty even
        // when a partner was placed.
        EXPECT_EQ(Home::UIHomeScene::Instance->PartnerCreature.Get(), !game && c.placed ? partners[0] : nullptr)
            << label;
        if (!c.placed) continue;
        const Creature& partner = *partners[0];
        EXPECT_LE(Distance2D(partner), c.range) << label;
        EXPECT_NEAR(partner.Object().Position().y, 2.0f, 0.01f) << label; // 2 above the ground hit (falling)
        EXPECT_EQ(partner.IsFollower, c.found) << label;
        EXPECT_FALSE(partner.IsAutoHide) << label;
        // A found partner becomes a friend only in the game, while being a follower depends on the
        // record alone.
        EXPECT_EQ(IsFriendOfPlayer(partner), c.found && game) << label;
        EXPECT_EQ(partner.Object().Find("HUD Element Pivot")->ActiveSelf(), !c.found && game) << label;
        EXPECT_EQ(partner.Object().Find("Collider")->ActiveSelf(), !c.found) << label;
        EXPECT_EQ(partner.Object().GetComponent<PlayerSkin>()->familyData, spawner->PartnerDinos) << label;
        EXPECT_EQ(partner.Object().GetComponent<PlayerSkin>()->PlayerMate, spawner->PartnerDinos->SkinMaterial())
            << label;
        EXPECT_TRUE(spawner->IsInit);
    }
}

TEST_F(FamilyTest, ChildrenArePlacedWhenBoughtAndHatchedInTheGameOnlyWhenTheyFollow) {
    Baby(1)->SetIsBought(true);                          // hatched, follows
    // Baby1 sets no follow flag and still follows in the game, so only staying home needs an
    // explicit call.
    Baby(2)->SetIsBought(true), Baby(2)->SetIsFollow(false); // hatched, stays home
    Baby(3)->SetIsBought(true), Baby(3)->SetIsEgg(true); // still an egg
    Baby(1)->SetChildName("Pip");
    Baby(2)->SetLevel(4);
    struct Case {
        const char* scene;
        std::vector<std::string> placed; // ids, in the records' order
        bool friends;
    };
    // At home both hatched children appear whether they follow or not; the egg appears in neither
    // scene.
    const Case cases[] = {{"SpawnGame", {"Baby1"}, true}, {"SpawnHome", {"Baby1", "Baby2"}, false}};
    for (const Case& c : cases) {
        LoadWithHub(c.scene);
        const std::vector<Creature*> children = Members("Child");
        ASSERT_EQ(children.size(), c.placed.size()) << c.scene;
        ASSERT_EQ(Player::Instance->ChildList.size(), c.placed.size()) << c.scene;
        // ChildList keeps the order of the records, so the index pairs each child with its
        // expected id.
        for (std::size_t i = 0; i < c.placed.size(); ++i) {
            const Child& grown = *Player::Instance->ChildList[i];
            const Creature& child = *grown.Object().GetComponent<Creature>();
            EXPECT_EQ(grown.Data->ID, c.placed[i]) << c.scene;
            EXPECT_EQ(grown.CurrentLevel, grown.Data->Level()) << c.scene; // initialised from its record
            EXPECT_EQ(grown.GetComponent<PlayerSkin>()->PlayerMate, grown.Data->SkinMaterial()) << c.scene;
            EXPECT_TRUE(child.IsFollower);
            EXPECT_FALSE(child.IsAutoHide);
            EXPECT_EQ(IsFriendOfPlayer(child), c.friends) << c.scene;
            EXPECT_LE(Distance2D(child), 20.0f) << c.scene;
            EXPECT_EQ(grown.Object().Find("Canvas/NameText")->GetComponent<Text>()->GetText(),
                      grown.Data->ChildName());
        }
        // Compared with the literal name too, because the check in the loop would also pass if
        // both texts were empty.
        EXPECT_EQ(Player::Instance->ChildList[0]->Object().Find("Canvas/NameText")->GetComponent<Text>()->GetText(),
                  "Pip");
    }
}

TEST_F(FamilyTest, ASingleChildIsPlacedButNeitherInitialisedNorListed) {
    // The record is not marked as bought, so loading places no child and the only one comes from
    // the direct call.
    Baby(2)->SetLevel(4);
    LoadWithHub("SpawnGame");
    SceneObject* placed = spawner->SpawnChild(Baby(2));
    ASSERT_NE(placed, nullptr);
    const Creature& child = *placed->GetComponent<Creature>();
    EXPECT_TRUE(child.IsFollower);
    EXPECT_FALSE(child.IsAutoHide);
    EXPECT_TRUE(IsFriendOfPlayer(child));
    EXPECT_LE(Distance2D(child), 20.0f);
    EXPECT_EQ(placed->GetComponent<Child>()->CurrentLevel, 1); // not initialised from its record
    EXPECT_EQ(placed->GetComponent<PlayerSkin>()->PlayerMate, Baby(2)->SkinMaterial());
    EXPECT_TRUE(Player::Instance->ChildList.empty());
    // A given point is used exactly as it stands, with neither a random offset nor a height taken
    // from the ground.
    SceneObject* there = spawner->SpawnChild(Baby(2), {300, 5, 400});
    EXPECT_EQ(there->Position(), Vector3(300, 5, 400));
}

TEST_F(FamilyTest, APlacementPointIsClampedBeforeItsRayAndStaysHighWhenEveryRayMisses) {
    Load();
    struct Case {
        const char* what;
        Vector3 center;
        float dx, dz; // every try's offsets
        Vector3 point;
    };
    // Each coordinate is kept between 100 and 1945 after the offset is added: 50 - 20 = 30 becomes
    // 100, and 1990 + 5 = 1995 becomes 1945. On a hit the point lies 2 above the ground. When all
    // rays miss, the height is the centre's plus 400: -2000 + 400 = -1600.
    const Case cases[] = {
        {"near the low edge", {50, 0, 60}, -20, 10, {100, 2, 100}},
        {"near the high edge", {1990, 0, 1000}, 5, -7, {1945, 2, 993}},
        {"all five rays miss", {3000, -2000, 500}, 20, -20, {1945, -1600, 480}},
    };
    for (const Case& c : cases) {
        // A try uses two draws, x before z, and there are up to five tries, so five pairs are
        // queued.
        for (int i = 0; i < 5; ++i) {
            Random::Force(c.dx);
            Random::Force(c.dz);
        }
        const Vector3 p = spawner->GetSpawnPos(c.center, 20);
        // A hit on the first try leaves four pairs queued, which the next case would otherwise use
        // up.
        Random::ClearForced();
        EXPECT_NEAR(p.x, c.point.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.point.y, 1e-3f) << c.what;
        EXPECT_NEAR(p.z, c.point.z, 1e-3f) << c.what;
    }
}

} // namespace

/*
 * Checks the life of pooled objects: a pool copies a template when it has no waiting instance,
 * hands instances out active, and takes them back inactive under its own object for reuse. Items
 * come from code, from a scene or from the first spawn by template. Pools register by name with a
 * manager when they wake. A probe component counts wake and enable callbacks, which is how a
 * reused instance is told from a new copy.
 */
#include "platform/pool/Pool.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/pool/PoolManager.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::pool::Pool;
using platform::pool::PoolManager;

namespace {

// Counts its callbacks, as pooled effects that restart when enabled do.
class PoolProbe : public Component {
    ENGINE_TYPE(PoolProbe, Component)
public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    // Recorded inside OnEnable, because a position read after Spawn could not show whether the
    // object was placed before or after it was enabled.
    Vector3 positionWhenEnabled;
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionWhenEnabled = Object().Position();
    }
    void OnDisable() override { ++disables; }
};
ENGINE_REGISTER(PoolProbe)

class PoolTest : public primeval::testing::PlatformTest {
protected:
    // The returned reference is valid only while the pool's object lives.
    Pool& MakePool(const std::string& name = "EffectPool") {
        SceneObject* o = SceneObject::Create(name);
        o->SetActive(false); // named before it wakes and registers
        auto* pool = o->AddComponent<Pool>();
        pool->poolName = name;
        o->SetActive(true);
        return *pool;
    }
    std::shared_ptr<Template> Coin() { return Resources::Load<Template>("Pool/Coin"); }
};

TEST_F(PoolTest, SpawnHandsOutActiveInstancesAndDespawnTakesThemBackForReuse) {
    Pool& pool = MakePool();
    ASSERT_TRUE(pool.CreateItem("Coin", Coin()));
    EXPECT_EQ(pool.InstanceCount("Coin"), 0); // no preload

    SceneObject* parent = SceneObject::Create("Drops");
    SceneObject* coin = pool.Spawn("Coin", Vector3(1, 2, 3), Quaternion::Identity(), parent);
    ASSERT_NE(coin, nullptr);
    // Searched for rather than compared whole, since instances get differing names, as the second
    // coin below shows.
    EXPECT_NE(coin->Name().find("Coin"), std::string::npos);
    EXPECT_TRUE(coin->ActiveInHierarchy());
    EXPECT_EQ(coin->Parent(), parent);
    auto* probe = coin->GetComponent<PoolProbe>();
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->positionWhenEnabled, Vector3(1, 2, 3)); // placed before it wakes
    EXPECT_TRUE(pool.IsSpawned(coin));

    // Leaves a changed scale behind, to see whether the next hand-out undoes it.
    coin->SetLocalScale(Vector3(5, 5, 5));
    pool.Despawn(coin);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(coin->Parent(), &pool.Object());
    EXPECT_EQ(probe->disables, 1);
    EXPECT_FALSE(pool.IsSpawned(coin));
    pool.Despawn(coin); // already back: nothing
    EXPECT_EQ(probe->disables, 1);

    // With no parent given the coin becomes a root object, although it waited under the pool.
    SceneObject* again = pool.Spawn("Coin");
    EXPECT_EQ(again, coin); // reused, not copied again
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(again->Parent(), nullptr);
    EXPECT_EQ(again->LocalScale(), Vector3(2, 2, 2)); // the template's scale every time
    // The only coin is out, so the pool has to make a second copy.
    SceneObject* second = pool.Spawn("Coin");
    EXPECT_NE(second, coin);
    EXPECT_NE(second->Name(), coin->Name());
    EXPECT_EQ(pool.SpawnedCount("Coin"), 2);
    EXPECT_EQ(pool.DespawnedCount("Coin"), 0);
}

TEST_F(PoolTest, DelayedDespawnTakesBackOnlyTheHandOutItWasAskedFor) {
    World().SetFrameTime(0.1);
    Pool& pool = MakePool();
    pool.CreateItem("Coin", Coin());
    SceneObject* coin = pool.Spawn("Coin");
    pool.Despawn(coin, 0.5f);
    World().StepSeconds(0.4);
    EXPECT_TRUE(pool.IsSpawned(coin));
    // 0.6 s have passed by now, beyond the 0.5 s delay; the check at 0.4 s fell before it.
    World().StepSeconds(0.2);
    EXPECT_FALSE(pool.IsSpawned(coin));

    // Asked back in 1 s, taken back at once, handed out again: the old delay must not take it.
    SceneObject* reused = pool.Spawn("Coin");
    ASSERT_EQ(reused, coin);
    pool.Despawn(coin, 1.0f);
    pool.Despawn(coin);
    ASSERT_EQ(pool.Spawn("Coin"), coin);
    pool.Despawn(coin, 3.0f); // the current hand-out's own delay
    // At 1.5 s the old 1 s delay would have run out, but it belonged to a hand-out that had
    // already ended. The 3 s delay still stands and has passed at 1.5 + 1.6 = 3.1 s.
    World().StepSeconds(1.5);
    EXPECT_TRUE(pool.IsSpawned(coin));
    EXPECT_TRUE(coin->ActiveSelf());
    World().StepSeconds(1.6);
    EXPECT_FALSE(pool.IsSpawned(coin));
}

TEST_F(PoolTest, PoolFromContentPreloadsInactiveAndHonoursLimits) {
    SceneManager::LoadScene("PoolScene");
    World().Step();
    Pool& pool = PoolManager::Get("EffectPool");
    EXPECT_EQ(pool.DespawnedCount("Coin"), 2);
    // Waiting instances are children of the pool, and the loop expects a PoolProbe on each of
    // them, so content added to this scene's pool needs one too.
    for (SceneObject* child : pool.Object().Children()) {
        EXPECT_FALSE(child->ActiveSelf());
        // Zero wakes means that the preloaded copies were made inactive, not made active and then
        // switched off.
        EXPECT_EQ(child->GetComponent<PoolProbe>()->awakes, 0); // nothing ran while waiting
    }
    EXPECT_TRUE(pool.HasKey("Gem")); // an item without a key goes by its template's name
    ASSERT_NE(pool.Spawn("Gem"), nullptr);
    // The first gem is still out, so a limit of 1 gives null and a warning rather than a second
    // copy.
    EXPECT_EQ(pool.Spawn("Gem"), nullptr);
    EXPECT_TRUE(Log::Contains("'Gem' is at its limit of 1", LogLevel::Warning));
}

TEST_F(PoolTest, SpawnByTemplateCreatesItsItemOnFirstUse) {
    Pool& pool = MakePool();
    std::shared_ptr<Template> coin = Coin();
    SceneObject* a = pool.Spawn(coin, Vector3(0, 1, 0), Quaternion::Euler(-90, 0, 0));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(pool.HasKey("Coin"));
    pool.Despawn(a);
    // The second spawn by template must find the item made by the first, so the same object
    // returns and the count stays at 1.
    EXPECT_EQ(pool.Spawn(coin, Vector3::Zero(), Quaternion::Identity()), a);
    EXPECT_EQ(pool.InstanceCount("Coin"), 1);
}

TEST_F(PoolTest, UnknownKeysForeignObjectsAndMissingPoolsAreReported) {
    Pool& pool = MakePool();
    EXPECT_EQ(pool.Spawn("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("Pool 'EffectPool' has no item 'Nothing'", LogLevel::Error));
    SceneObject* stranger = SceneObject::Create("Stranger");
    // The warning comes at the call, not when the delay ends, and an object the pool does not own
    // is left untouched.
    pool.Despawn(stranger, 1.0f);
    EXPECT_TRUE(Log::Contains("'Stranger' is not one of its instances", LogLevel::Warning));
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_FALSE(pool.CreateItem("Empty", nullptr));

    // Find answers null for a missing pool, while Get throws an error that names it.
    EXPECT_EQ(PoolManager::Find("EffectPool"), &pool);
    EXPECT_EQ(PoolManager::Find("Other"), nullptr);
    try {
        PoolManager::Get("Other");
        FAIL() << "no error";
    } catch (const MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("'Other'"), std::string::npos);
    }
    Pool& twin = MakePool(); // the first pool of a name keeps it
    EXPECT_EQ(PoolManager::Find("EffectPool"), &pool);
    // Destroyed at once, so no step is needed before looking again. The twin of the same name does
    // not move up into the freed place.
    DestroyImmediate(&pool.Object());
    EXPECT_EQ(PoolManager::Find("EffectPool"), nullptr);
    (void)twin;
}

} // namespace

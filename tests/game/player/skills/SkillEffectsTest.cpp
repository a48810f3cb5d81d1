// The skill effects: the shield bubble, the freeze and its ice overlays, the
// explosion, the projectile's hits and the combat values.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/skills/AddMaterialOnHit.h"
#include "game/player/skills/BuffSkillEffect.h"
#include "game/player/skills/Combat.h"
#include "game/player/skills/Frozen.h"
#include "game/player/skills/ParticleCollisionInstance.h"
#include "game/player/skills/TeleportSkill.h"
#include "game/services/world/Teleport.h"
#include "tests/game/player/skills/SkillSceneTest.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::SkillSceneTest;

// Adds wild creatures, a count of damage numbers and a one-step cast to the skilled player's
// scene. Tests that need a cast's outcome rely on Cast, which both begins the skill and runs the
// frame that applies it.
class SkillEffectsTest : public SkillSceneTest {
protected:
    // A wild creature (a walker) at `offset` from the player.
    Creature& Wild(const Vector3& offset, const char* name = "Wild") {
        SceneObject* o = Instantiate(*Resources::Load<Template>("Dinos/Walker"));
        o->SetName(name);
        o->SetPosition(PlayerObject().Position() + offset);
        return *o->GetComponent<Creature>();
    }
    // Each hit's number is a child of PickBlood, so the count stands for the hits shown so far. It
    // starts from nothing because the fixture's SetUp clears the feedback.
    std::size_t DamageNumbers() const { return SpawnManager::Instance->PickBlood->Children().size(); }
    // StartCast only begins the cast; the step that follows finishes a skill without cast time.
    // Objects made in that step may need one more step before their own start has run.
    void Cast(int record) {
        skills->StartCast(record);
        World().Step();
    }
};

// A second cast must find the bubble already on the player and reset it, instead of stacking
// another one or leaving the old lifetime running.
TEST_F(SkillEffectsTest, ARecastShieldKeepsOneBubbleAndRestartsItsLifetime) {
    Cast(Shield); // 20 s at level 1
    ASSERT_EQ(Below(PlayerObject(), "ShieldBubble(Clone)").size(), 1u);
    BuffSkillEffect* bubble = BuffSkillEffect::FindOn(PlayerObject(), "Shield");
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->caster.Get(), &PlayerObject());
    EXPECT_EQ(bubble->target.Get(), &PlayerObject());
    EXPECT_EQ(bubble->Object().LocalPosition(), Vector3::Zero());
    EXPECT_FLOAT_EQ(bubble->destroyAfter, 20.0f);
    EXPECT_EQ(skills->GetBuffIndexByName("Shield"), 0);

    // The recast comes 15 s into the first 20 s and sets 30 s from that moment. At 29 s after it
    // the bubble must still be there, although the first lifetime would have ended long before,
    // and by 30.5 s both the bubble and its buff are gone.
    World().StepSeconds(15.0);
    Record(Shield).level = 2; // 30 s
    Record(Shield).cooldownEnd = 0.0f;
    Cast(Shield);
    ASSERT_EQ(Below(PlayerObject(), "ShieldBubble(Clone)").size(), 1u);
    EXPECT_EQ(BuffSkillEffect::FindOn(PlayerObject(), "Shield"), bubble);
    EXPECT_FLOAT_EQ(bubble->destroyAfter, 30.0f);
    EXPECT_EQ(skills->buffs.size(), 1u);
    World().StepSeconds(29.0);
    EXPECT_EQ(Below(PlayerObject(), "ShieldBubble(Clone)").size(), 1u);
    World().StepSeconds(1.5);
    EXPECT_TRUE(Below(PlayerObject(), "ShieldBubble(Clone)").empty());
    EXPECT_TRUE(skills->buffs.empty());
}

// Both effects hang below the player at the same time, so FindOn has to tell them apart by skill
// name. If the shield took the haste's effect for its own, it would overwrite that effect's
// lifetime and make no bubble.
TEST_F(SkillEffectsTest, ASelfBuffsEffectIsNotTakenForTheShieldsBubble) {
    Cast(Haste);
    Cast(Shield);
    EXPECT_EQ(Below(PlayerObject(), "HasteAura(Clone)").size(), 1u);
    ASSERT_EQ(Below(PlayerObject(), "ShieldBubble(Clone)").size(), 1u);
    EXPECT_EQ(BuffSkillEffect::FindOn(PlayerObject(), "Haste")->destroyAfter, 10.0f); // untouched
    EXPECT_EQ(skills->buffs.size(), 2u);
}

// FinishCast is called directly, which skips the start of the cast and any test made by callers,
// so the refusal must come from applying the buff itself.
TEST_F(SkillEffectsTest, ABuffNeedsALivingCaster) {
    player->PlayerCreature->Health = 0.0f;
    for (int record : {Haste, Shield}) skills->FinishCast(record);
    EXPECT_TRUE(skills->buffs.empty());
    EXPECT_TRUE(Below(PlayerObject(), "ShieldBubble(Clone)").empty());
    EXPECT_TRUE(Below(PlayerObject(), "HasteAura(Clone)").empty());
}

// Sizes 0 and 0.1 both fall back to the size derived from the creature's box, 12 here, and leave
// the bubble at the caster's origin. A size of 2 is used as it stands, together with ShieldPos.
TEST_F(SkillEffectsTest, TheBubbleTakesItsSizeFromTheRecordOrTheCreaturesBox) {
    player->PlayerCreature->boxscale = Vector3(1, 3, 2);
    player->ShieldPos = Vector3(0, 1.5f, 0.5f);
    const struct {
        float shieldSize;
        float scale;
        Vector3 position;
    } cases[] = {
        {0.0f, 12.0f, Vector3::Zero()}, {0.1f, 12.0f, Vector3::Zero()}, {2.0f, 2.0f, Vector3(0, 1.5f, 0.5f)}};
    for (const auto& c : cases) {
        player->ShieldSize = c.shieldSize;
        // A recast keeps an existing bubble, so the old one is removed at once to make each case
        // build its own from the current ShieldSize.
        for (SceneObject* old : Below(PlayerObject(), "ShieldBubble(Clone)")) DestroyImmediate(old);
        Record(Shield).cooldownEnd = 0.0f;
        Cast(Shield);
        World().Step(); // the bubble's start
        BuffSkillEffect& bubble = *BuffSkillEffect::FindOn(PlayerObject(), "Shield");
        EXPECT_EQ(bubble.Object().LocalScale(), Vector3::One() * c.scale) << c.shieldSize;
        EXPECT_EQ(bubble.Object().LocalPosition(), c.position) << c.shieldSize;
        EXPECT_EQ(bubble.scaleStart, 2.0f); // the template's own scale
        // scaleValue is the factor against the template's scale of 2, so the cases give 12 / 2 = 6
        // and 2 / 2 = 1.
        EXPECT_EQ(bubble.scaleValue, c.scale / 2.0f) << c.shieldSize;
        // The bubble does not collide with its caster.
        EXPECT_TRUE(
            Physics::GetIgnoreCollision(*bubble.collider, *PlayerObject().GetComponent<BoxCollider>()));
    }

    // A blocked hit throws a spark per template, each scaled like the bubble.
    BuffSkillEffect& bubble = *BuffSkillEffect::FindOn(PlayerObject(), "Shield");
    // The bubble left over from the loop is the one of size 2, whose factor is 1. The contact is
    // made up by hand, so the sparks' place and direction can be compared with known values.
    ContactPoint hit;
    hit.point = Vector3(3, 4, 5);
    hit.normal = Vector3(0, 0, 1);
    bubble.OnCollision(hit, nullptr);
    const std::vector<SceneObject*> sparks = Roots("Spark(Clone)");
    ASSERT_EQ(sparks.size(), 2u);
    for (SceneObject* spark : sparks) {
        EXPECT_EQ(spark->Position(), hit.point);
        EXPECT_EQ(spark->LocalScale(), Vector3::One() * bubble.scaleValue);
        EXPECT_NEAR(Vector3::Dot(spark->Forward(), hit.normal), 1.0f, 1e-5f);
    }
    // The sparks remove themselves about 5 s after the hit.
    World().StepSeconds(5.1);
    EXPECT_TRUE(Roots("Spark(Clone)").empty());
}

// The walkers at 14 and 16 bracket the freeze's reach. The follower and the creature frozen
// beforehand both stand 5 away, well inside it, so distance cannot be what keeps an overlay off
// them.
TEST_F(SkillEffectsTest, TheFreezeStopsTheCreaturesInItsRangeButNeverThePlayer) {
    Creature& near = Wild(Vector3(14, 0, 0), "Near");
    Creature& far = Wild(Vector3(16, 0, 0), "Far");
    Creature& follower = Wild(Vector3(0, 0, 5), "Follower");
    follower.IsFollower = true;
    Creature& frozenBefore = Wild(Vector3(0, 0, -5), "FrozenBefore");
    World().Step();
    // Freezing by hand sets the state without an overlay, so an overlay found on this creature
    // later could only come from the skill.
    frozenBefore.Frozen(true);
    Cast(Freeze);
    World().Step();
    EXPECT_TRUE(near.isFrozen);
    EXPECT_FALSE(near.UseAI);
    EXPECT_FALSE(far.isFrozen);
    EXPECT_FALSE(follower.isFrozen);
    EXPECT_FALSE(player->PlayerCreature->isFrozen);
    EXPECT_EQ(Below(near.Object(), "IceOverlay(Clone)").size(), 1u);
    EXPECT_TRUE(Below(frozenBefore.Object(), "IceOverlay(Clone)").empty()); // no second overlay
    EXPECT_TRUE(Below(PlayerObject(), "IceOverlay(Clone)").empty());
    // The overlay draws a copy of the creature's body with the ice first and the eyes kept.
    const std::vector<SceneObject*> copies = Below(near.Object(), "Body(Clone)");
    ASSERT_EQ(copies.size(), 1u);
    // Only the first material is swapped for the ice. The second must be the very same shared
    // material the body uses, hence the pointer comparison.
    const auto& materials = copies[0]->GetComponent<Renderer>()->SharedMaterials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->GetShader()->Name(), "Ice");
    EXPECT_EQ(materials[1], near.Object().Find("Body")->GetComponent<Renderer>()->SharedMaterials()[1]);

    // Five seconds later the overlay goes and the creature acts again; the area goes at its release time.
    World().StepSeconds(4.9);
    EXPECT_TRUE(near.isFrozen);
    World().StepSeconds(0.2);
    EXPECT_FALSE(near.isFrozen);
    EXPECT_TRUE(near.UseAI);
    EXPECT_TRUE(Below(near.Object(), "Body(Clone)").empty());
    EXPECT_EQ(Roots("FreezeArea(Clone)").size(), 1u);
    World().StepSeconds(3.0);
    EXPECT_TRUE(Roots("FreezeArea(Clone)").empty());
    EXPECT_FALSE(player->PlayerCreature->isFrozen);
}

// With RemoveWhenDisable set, the overlay's life depends on its effect settings: while they are
// visible it stays, and once they have been invisible for long enough it goes and thaws the
// creature.
TEST_F(SkillEffectsTest, AnOverlayWatchingItsEffectGoesAfterItWasInvisibleLongEnough) {
    for (bool visible : {true, false}) {
        Creature& wild = Wild(Vector3(3, 0, 0));
        World().Step();
        SceneObject* overlayObject =
            Instantiate(*Resources::Load<Template>("skills/IceOverlay"), wild.Object().Find("Body"));
        auto* overlay = overlayObject->GetComponent<AddMaterialOnHit>();
        overlay->RemoveWhenDisable = true; // no timer of its own
        overlay->EffectSettings = overlayObject->AddComponent<platform::vfx::EffectSettings>();
        overlay->EffectSettings->SetVisible(visible);
        // The freeze and the material are applied by hand because no skill is cast here. The
        // creature being unfrozen in the second pass therefore shows that the overlay's removal
        // does the thawing.
        wild.Frozen(true);
        overlay->UpdateMaterial(&wild.Object());
        World().StepSeconds(6.0);
        EXPECT_EQ(wild.isFrozen, visible) << visible;
        EXPECT_EQ(Below(wild.Object(), "IceOverlay(Clone)").size(), visible ? 1u : 0u) << visible;
        // Each pass needs a creature without an overlay or frozen state from the pass before.
        DestroyImmediate(&wild.Object());
    }
}

// The leg gives the wild creature a second collider inside the blast. Damage has to be counted per
// creature and not per collider, so one hit of 12 and one number are expected, not 24 and two.
TEST_F(SkillEffectsTest, AnExplosionHitsEachCreatureInItsRangeOnce) {
    Creature& wild = Wild(Vector3(3, 0, 0));
    SceneObject* leg = SceneObject::Create("Leg");
    leg->SetParent(&wild.Object(), false);
    leg->AddComponent<BoxCollider>();
    // With the blast centred at x = 2, the follower at x = -3 is 5 away and within the reach of 6,
    // so only IsFollower spares it. The far creature is about 10.2 away.
    Creature& follower = Wild(Vector3(-3, 0, 0), "Follower");
    follower.IsFollower = true;
    Creature& far = Wild(Vector3(0, 0, 10), "Far"); // the explosion reaches 6
    World().Step();
    const float health = wild.Health;
    Record(IceArrows).cooldownEnd = 0.0f;
    Cast(IceArrows); // 12 damage, at 2 ahead of the player
    World().StepSeconds(0.6);
    EXPECT_FLOAT_EQ(wild.Health, health - 12.0f);
    EXPECT_FLOAT_EQ(follower.Health, health);
    EXPECT_FLOAT_EQ(far.Health, health);
    // The wild creature's starting health serves for the others too, since the walkers and the
    // player's creature begin with the same value.
    EXPECT_FLOAT_EQ(player->PlayerCreature->Health, health);
    EXPECT_EQ(DamageNumbers(), 1u);
}

// Reports are handed to the projectile directly, so their number is known. The creatures stand
// along z while the bolt flies along +x, which keeps real particles from adding hits.
TEST_F(SkillEffectsTest, AProjectileHitsEveryWildCreatureItsParticlesReport) {
    Creature& wild = Wild(Vector3(0, 0, 8));
    Creature& follower = Wild(Vector3(0, 0, -8), "Follower");
    follower.IsFollower = true;
    SceneObject* rock = SceneObject::Create("Rock");
    World().Step();
    Cast(Bolt);
    World().Step(); // the projectile's start
    auto* projectile = Roots("BoltProjectile(Clone)").front()->GetComponent<ParticleCollisionInstance>();
    const float health = wild.Health;
    // The wild creature is listed twice on purpose: each report counts, so 2 x 30 = 60. The
    // follower, the player and an object without a creature must all be passed over.
    for (SceneObject* met : {&wild.Object(), &wild.Object(), &follower.Object(), &PlayerObject(), rock})
        projectile->OnParticleCollision(*met);
    EXPECT_FLOAT_EQ(wild.Health, health - 60.0f); // 30 a report
    EXPECT_FLOAT_EQ(follower.Health, health);
    EXPECT_FLOAT_EQ(player->PlayerCreature->Health, health);
    EXPECT_EQ(DamageNumbers(), 2u);
    // The projectile goes half a second after its hit effects would.
    World().StepSeconds(2.4);
    EXPECT_EQ(Roots("BoltProjectile(Clone)").size(), 1u);
    World().StepSeconds(0.2);
    EXPECT_TRUE(Roots("BoltProjectile(Clone)").empty());
}

TEST_F(SkillEffectsTest, ACastBoltsParticlesHitTheWildCreatureAheadOfThem) {
    Creature& wild = Wild(Vector3(8, 0, 0)); // the bolt flies along +x
    World().Step();
    const float health = wild.Health;
    Cast(Bolt);
    World().StepSeconds(0.6);
    // This check has to go with the next one, because a loss of zero would also be a multiple of
    // 30. How many particles land is left open; only whole hits are required.
    EXPECT_LT(wild.Health, health);
    EXPECT_EQ(std::fmod(health - wild.Health, 30.0f), 0.0f); // whole hits of 30
    EXPECT_GE(DamageNumbers(), 1u);
    // The hit effects where the particles landed, on the projectile.
    ASSERT_EQ(Roots("BoltProjectile(Clone)").size(), 1u);
    const std::vector<SceneObject*> sparks = Below(*Roots("BoltProjectile(Clone)")[0], "Spark(Clone)");
    ASSERT_FALSE(sparks.empty());
    EXPECT_NEAR(sparks[0]->Position().x, 7.5f, 0.5f); // at the wild creature's near face
    EXPECT_FLOAT_EQ(player->PlayerCreature->Health, health);
}

// Without an effect template the skill warns and stops before opening the map. With one it places
// the marker at the caster, scales it evenly by TeleportSize and then the panel shows.
TEST_F(SkillEffectsTest, TheTeleportMakesAMarkerForTheCasterAndOpensTheMap) {
    TeleportSkill teleport;
    teleport.SetName("Teleport");
    teleport.Apply(PlayerObject(), 1, Vector3::Zero());
    EXPECT_TRUE(Log::Contains("Teleport: missing TeleportEffect", LogLevel::Warning));
    EXPECT_FALSE(UIMainScene::Instance->MiniMapPanel->ActiveSelf());

    teleport.effect = Resources::Load<Template>("skills/TeleportMarker");
    teleport.TeleportSize = 3.0f;
    teleport.Apply(PlayerObject(), 1, Vector3::Zero());
    const std::vector<SceneObject*> markers = Roots("TeleportMarker(Clone)");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->Position(), PlayerObject().Position());
    EXPECT_EQ(markers[0]->LocalScale(), Vector3(3, 3, 3));
    EXPECT_EQ(markers[0]->GetComponent<Teleport>()->caster.Get(), &PlayerObject());
    EXPECT_TRUE(UIMainScene::Instance->MiniMapPanel->ActiveSelf());
}

// A stand-alone source of bonuses with fixed values, put on a child object to show that Combat
// gathers ICombatBonus components from below its own object too.
class ArmourBonus : public Component, public ICombatBonus {
    ENGINE_TYPE(ArmourBonus, Component)
public:
    int GetDamageBonus() override { return 2; }
    int GetDefenseBonus() override { return 3; }
    static void Reflect(TypeBuilder<ArmourBonus>&) {}
};

TEST_F(SkillEffectsTest, CombatTakesTheLevelsValuesTheBonusesAndTheHitArea) {
    Creature& wild = Wild(Vector3(5, 0, 0));
    SceneObject* plate = SceneObject::Create("Plate");
    plate->SetParent(&wild.Object(), false);
    plate->AddComponent<ArmourBonus>();
    auto* head = SceneObject::Create("HeadArea");
    head->SetParent(&wild.Object(), false);
    head->AddComponent<DamageArea>()->multiplier = 1.5f;
    auto* headCollider = head->AddComponent<BoxCollider>();
    auto* combat = wild.Object().AddComponent<Combat>();
    // Base 1 plus 1 for each level above the first gives 3 at level 3, and the plate adds 3, so
    // defence is 6. The level comes from the player although the Combat sits on the wild creature.
    combat->baseDefense = {1, 1};
    player->CurrentLevel = 3;
    EXPECT_EQ(combat->damage(), 1 + 2);
    EXPECT_EQ(combat->defense(), 3 + 3);
    int dealtSeen = 0;
    combat->onReceivedDamage.AddListener([&](SceneObject*, int dealt) { dealtSeen = dealt; });
    // The four cases take 9 + 4 + 1 + 1 = 15 in all, so the creature stays alive throughout the
    // loop.
    wild.Health = 100.0f;
    // The area's multiplier comes before the defence: 10 x 1.5 - 6 = 9, and without an area 10 - 6
    // = 4. Where the defence outweighs the hit, as in 4.5 - 6 or 5 - 6, a living target still
    // loses 1.
    const struct {
        int amount;
        const Collider* area;
        int dealt;
    } cases[] = {{10, headCollider, 9}, {10, nullptr, 4}, {3, headCollider, 1}, {5, nullptr, 1}};
    for (const auto& c : cases) {
        const float before = wild.Health;
        EXPECT_EQ(combat->DealDamageAt(&PlayerObject(), c.amount, Vector3::Zero(), c.area), c.dealt)
            << c.amount;
        EXPECT_FLOAT_EQ(wild.Health, before - static_cast<float>(c.dealt)) << c.amount;
        EXPECT_EQ(dealtSeen, c.dealt);
    }
    // The minimum of 1 does not apply to a dead target: nothing is dealt and its health does not
    // go below zero.
    wild.Health = 0.0f;
    EXPECT_EQ(combat->DealDamageAt(&PlayerObject(), 10, Vector3::Zero(), nullptr), 0);
    EXPECT_EQ(wild.Health, 0.0f);
}

} // namespace

// This stands outside the unnamed namespace; ArmourBonus can still be named here because the rest
// of the same source file sees that namespace's members.
ENGINE_REGISTER(ArmourBonus)

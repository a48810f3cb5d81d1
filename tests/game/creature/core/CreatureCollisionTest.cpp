// Contact damage: who hurts whom and by how much, what a hit does, the recovery
// between hits, the engagement of a player-driven attacker, the ambush bite,
// skill hits and blood. Most tests hand a built contact to the victim; the last
// one lets two touching bodies fight through the physics.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Error.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/support/CallLog.h"
#include "game/creature/core/Creature.h"
#include "game/creature/wild/Elongata.h"
#include "game/player/Player.h"
#include "game/player/skills/BuffSkillEffect.h"
#include "game/player/skills/SkillDamage.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "tests/game/creature/core/WalkerFixture.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Exactly one role holds at a time. Wild has no flag of its own: SetRole expresses it by clearing
// both IsPlayer and IsFollower.
enum class Role { Wild, Player, Follower };

// One row of the damage tables: the roles and multipliers that Prepare applies, the contact to
// make, and the outcome. The player's bonuses and level are set on every row, even where neither
// creature is the player's, so a row can also show that they are ignored.
struct DamageCase {
    const char* name;
    Role victim;
    Role attacker;
    // True goes through the Collision overload of ManageCollision, false through the Collider
    // overload. The two do not always agree: a follower's solid bite adds the player's attack, its
    // trigger bite does not.
    bool solid;
    float strength;   // attacker DamageMultiplier
    int damageBonus;  // the player's DamageBouns
    int level;        // the player's level (its attack: 1 + 0.2 x level)
    float armour;     // victim ArmorMultiplier
    int defenceBonus; // the player's DefenseBonus
    // Cuts a hit by the head or tail to a third; a jaw bite keeps its full damage.
    bool plantEater;
    // Name of the object carrying the attacker's collider. It decides whether the contact can hurt
    // at all ("root" cannot) and whether a plant eater's reduction applies.
    const char* part;
    // Health lost after clamping and any reduction. Zero also means that no recovery starts and no
    // number is shown.
    float taken;
    bool playerAttack; // IsPlayerAttack afterwards (it starts set)
};

// Assigns both flags each time, so a creature reused across rows never keeps the role of the row
// before.
void SetRole(Creature& c, Role r) {
    c.IsPlayer = r == Role::Player;
    c.IsFollower = r == Role::Follower;
}

// Shared scene for these tests: "Walker 1" is always the one touched and "Walker 2" the one
// touching. Solid and Trigger call the victim's ManageCollision directly, without a physics step,
// so time stands still between hits and the recovery changes only where a test or a hit sets it.
class CreatureCollisionTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }
    void SetUp() override {
        WorldTest::SetUp();
        // The scene must be loaded before the lookups below, whose results are dereferenced
        // without a check.
        World().Scenes().LoadNow("Field");
        manager = SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
        // Contacts hurt in GameScene. In HomeScene the same calls take no health, which one test
        // relies on.
        manager->environmentState = Manager::EnvironmentState::GameScene;
        manager->blood = Resources::Load<Template>("Effect/ContactBlood");
        pool = platform::pool::PoolManager::Find("EffectPool");
        victim = SceneObject::FindByName("Walker 1")->GetComponent<Creature>();
        attacker = SceneObject::FindByName("Walker 2")->GetComponent<Creature>();
        // Both creatures share the pool the tests inspect, so SpawnedCount sees the blood of any
        // hit.
        for (Creature* c : {victim, attacker}) c->EffectPool = pool;
        victim->IsActive = true;
        // Below the Walker's maximum of 250 and above the largest single hit of 100, so one hit
        // from here meets neither end of the health range.
        victim->Health = 200.0f;
        victim->TargetEditor.clear();
        // The attack window is open by default. Tests that need a harmless touch must close it
        // themselves.
        attacker->OnAttack = true;
        attacker->specie = "Other";
        // The attacker's body parts, beside its body, away from the victim.
        const std::pair<const char*, Vector3> parts[] = {{"jaw_upper", Vector3(-1, 0.5f, 0)},
                                                         {"head", Vector3(-1, 1, 0)},
                                                         {"root", Vector3(0, 0.5f, 0)},
                                                         {"tail", Vector3(1, 0.5f, 0)}};
        // Each part is a child object with its own collider, because the damage model tells the
        // parts apart by name. The pointers are kept for Part to search.
        for (const auto& [name, at] : parts) {
            SceneObject* part = SceneObject::Create(name);
            part->SetParent(&attacker->Object(), false);
            part->SetLocalPosition(at);
            auto* sphere = part->AddComponent<SphereCollider>();
            sphere->SetRadius(0.1f);
            partColliders.push_back(sphere);
        }
        player = SceneObject::Create("Player")->AddComponent<Player>();
        // The spawner's damage numbers, from the effect pool into their container.
        auto* spawner = SceneObject::Create("Spawner")->AddComponent<SpawnManager>();
        // DamageNumber items end up under this object, so its children are the numbers on show.
        // Numbers and ClearNumbers depend on that.
        spawner->PickBlood = numbers = SceneObject::Create("PickBlood");
        pool->CreateItem(SpawnManager::PoolKeys::DamageNumber,
                         Resources::Load<Template>("Effect/BloodDecreased"));
        pain = AudioClip::Create("Pain", 0.5f);
        hitJaw = AudioClip::Create("HitJaw", 0.5f);
        hitHead = AudioClip::Create("HitHead", 0.5f);
        hitTail = AudioClip::Create("HitTail", 0.5f);
        CallLog::Clear();
    }

    // Throws on an unknown name, so a misspelt part fails the test instead of passing as a contact
    // that does no harm.
    Collider& Part(const std::string& name) {
        for (Collider* c : partColliders)
            if (c->Object().Name() == name) return *c;
        throw std::logic_error("no part " + name);
    }
    // A contact of `part` with the victim at kPoint, its normal pointing into the victim.
    Collision Touch(Collider& part) {
        // The contact points sit in a fixture member rather than a local, so they still exist when
        // the returned Collision is read. The next call overwrites them; use each Collision before
        // making another.
        points = {ContactPoint{kPoint, kNormal, victim->GetComponent<BoxCollider>(), &part, -0.01f}};
        Collision c;
        c.collider = &part;
        c.rigidbody = part.AttachedRigidbody();
        c.SetContacts(points);
        return c;
    }
    void Solid(Collider& part) {
        // The 20 and 0.5 stand where Biter passes its Pitch_Max and Crouch_Max. The clips follow
        // in the order cry, jaw, head, tail, and the hit tests expect them back by name.
        victim->ManageCollision(Touch(part), 20.0f, 0.5f, victim->source, pain, hitJaw, hitHead, hitTail);
    }
    void Solid(const std::string& part) { Solid(Part(part)); }
    void Trigger(const std::string& part) {
        // Passing a bare Collider selects the trigger overload. It carries no contact point or
        // normal, so the model has to work out where the blood flows and which way to push.
        victim->ManageCollision(Part(part), 20.0f, 0.5f, victim->source, pain, hitJaw, hitHead, hitTail);
    }
    // The damage numbers shown since the last ClearNumbers, by their text.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (int i = 0; i < numbers->ChildCount(); ++i)
            out.push_back(numbers->GetChild(i)->Find("Text")->GetComponent<Text>()->GetText());
        return out;
    }
    // The loop ends only because despawning a number takes it out of the container; an item that
    // stayed a child would keep it running forever.
    void ClearNumbers() {
        while (numbers->ChildCount() > 0) pool->Despawn(numbers->GetChild(0));
    }
    // The victim and the attacker in their roles, the victim unhurt and open to hits.
    void Prepare(const DamageCase& c) {
        ClearNumbers();
        SetRole(*victim, c.victim);
        SetRole(*attacker, c.attacker);
        victim->Health = 200.0f;
        // Without this the hit of the previous row would leave a recovery of 50 and block the next
        // one.
        victim->lastHit = 0.0f;
        // Starts set so that a row can tell a hit that clears the flag from one that leaves it
        // alone.
        victim->IsPlayerAttack = true;
        victim->ArmorMultiplier = c.armour;
        victim->Herbivorous = c.plantEater;
        attacker->DamageMultiplier = c.strength;
        player->DamageBouns = c.damageBonus;
        player->DefenseBonus = c.defenceBonus;
        player->CurrentLevel = c.level;
    }
    // Reads the acceleration queued on the body since the last take. Call it once before a hit to
    // discard older pushes, then again to see that hit's push alone.
    Vector3 PendingAcceleration(Creature& c) {
        Rigidbody::Motion m;
        c.body->TakePending(m);
        return m.acceleration;
    }

    static constexpr Vector3 kPoint{0.0f, 3.0f, 1.5f};
    // Points away from +z, so a positive push along it drives the victim off the attacker and a
    // negative one draws it in.
    static constexpr Vector3 kNormal{0.0f, 0.0f, -1.0f};

    Manager* manager = nullptr;
    platform::pool::Pool* pool = nullptr;
    Creature* victim = nullptr;
    Creature* attacker = nullptr;
    Player* player = nullptr;
    SceneObject* numbers = nullptr;
    std::vector<Collider*> partColliders;
    std::vector<ContactPoint> points;
    std::shared_ptr<AudioClip> pain, hitJaw, hitHead, hitTail;
};

// The damage is strength over armour, clamped to 5 to 100. The player's damage bonus adds to the
// strength, his defence bonus to the armour, and his attack is added after the division. With
// strength 60, armour 1 and defence 2 the hit is 60 / 3 = 20; strength 500 against armour 1 stops
// at 100.
TEST_F(CreatureCollisionTest, AHitTakesTheClampedDamageOfItsPairAndPart) {
    using R = Role;
    // A third of this is about 8.67, still above the lower clamp of 5, so the plant eater rows see
    // the reduction itself and not the clamp.
    const float bite = (20.0f + 10.0f) / 2.0f + 11.0f; // 26 at level 50 (attack 11)
    const DamageCase cases[] = {
        {"weak bite: the lower clamp", R::Wild, R::Wild, true, 1, 0, 1, 1, 0, false, "jaw_upper", 5, false},
        {"the player's defence", R::Player, R::Wild, true, 1, 0, 1, 1, 10, false, "jaw_upper", 5, true},
        {"the player's defence divides", R::Player, R::Wild, true, 60, 0, 1, 1, 2, false, "head", 20, true},
        {"the player's bonuses", R::Wild, R::Player, true, 20, 10, 50, 2, 0, false, "jaw_upper", bite, true},
        {"a plant eater bitten", R::Wild, R::Player, true, 20, 10, 50, 2, 0, true, "jaw_upper", bite, true},
        {"a plant eater butted", R::Wild, R::Player, true, 20, 10, 50, 2, 0, true, "head", bite / 3, true},
        {"a plant eater swiped", R::Wild, R::Player, true, 20, 10, 50, 2, 0, true, "tail", bite / 3, true},
        {"a meat eater butted", R::Wild, R::Player, true, 20, 10, 50, 2, 0, false, "head", bite, true},
        {"the upper clamp", R::Wild, R::Wild, true, 500, 0, 1, 1, 0, false, "tail", 100, false},
        {"a wild bite clears the player's", R::Wild, R::Wild, true, 30, 0, 1, 2, 0, false, "jaw_upper", 15,
         false},
        {"a follower's solid bite", R::Wild, R::Follower, true, 20, 0, 1, 2, 0, false, "jaw_upper",
         10.0f + 1.2f, true},
        {"a follower's trigger bite", R::Wild, R::Follower, false, 20, 0, 1, 2, 0, false, "jaw_upper", 10,
         false},
        {"the player's trigger bite", R::Wild, R::Player, false, 20, 10, 50, 2, 0, false, "jaw_upper", bite,
         true},
        {"the body never hurts", R::Wild, R::Player, true, 20, 10, 50, 2, 0, false, "root", 0, true},
        {"nor through a trigger", R::Wild, R::Wild, false, 20, 0, 1, 2, 0, false, "root", 0, false},
    };
    for (const DamageCase& c : cases) {
        Prepare(c);
        if (c.solid)
            Solid(c.part);
        else
            Trigger(c.part);
        EXPECT_FLOAT_EQ(victim->Health, 200.0f - c.taken) << c.name;
        EXPECT_EQ(victim->IsPlayerAttack, c.playerAttack) << c.name;
        // Only a contact that hurts opens the recovery; a touch by the root leaves it at 0, ready
        // for the next bite.
        EXPECT_EQ(victim->lastHit, c.taken > 0 ? 50.0f : 0.0f) << c.name;
        // The number floats over a creature in view when the hit counts as the player's.
        const std::vector<std::string> expected =
            c.taken > 0 && c.playerAttack ? std::vector<std::string>{SpawnManager::DamageText(c.taken)}
                                          : std::vector<std::string>{};
        // Both conditions matter: the wild bite that takes 15 shows nothing because it clears
        // IsPlayerAttack, and a root contact shows nothing although the flag stays set.
        EXPECT_EQ(Numbers(), expected) << c.name;
    }
}

// Covers the division when armour plus defence is zero or negative, where a plain quotient would
// be infinite, negative or not a number. Any positive strength then gives 100 and no strength
// gives 5.
TEST_F(CreatureCollisionTest, ADamageDivisorOfZeroOrLessGivesTheUpperClampOrTheLowerWithoutStrength) {
    using R = Role;
    // Defence joins the armour before the test for zero: 1 - 1 = 0 and 1 - 3 = -2 both give 100. A
    // bonus of 3 counts as strength, but the attack does not: at level 50 it would be 11, yet the
    // row without strength stays at 5. The last row shows that the third is taken after the clamp,
    // 100 / 3, since clamping last would give 100.
    const DamageCase cases[] = {
        {"no armour", R::Wild, R::Wild, true, 2, 0, 1, 0, 0, false, "jaw_upper", 100, false},
        {"negative armour", R::Wild, R::Wild, true, 2, 0, 1, -1, 0, false, "jaw_upper", 100, false},
        {"no armour, no strength", R::Wild, R::Wild, true, 0, 0, 1, 0, 0, false, "jaw_upper", 5, false},
        {"the player's defence cancels the armour", R::Player, R::Wild, true, 2, 0, 1, 1, -1, false,
         "jaw_upper", 100, true},
        {"the player's defence below the armour", R::Player, R::Wild, true, 2, 0, 1, 1, -3, false,
         "jaw_upper", 100, true},
        {"the player's bonus is strength", R::Wild, R::Player, true, 0, 3, 1, 0, 0, false, "jaw_upper", 100,
         true},
        {"the player's creature without strength", R::Wild, R::Player, true, 0, 0, 50, 0, 0, false,
         "jaw_upper", 5, true},
        {"a plant eater takes a third of the clamp", R::Wild, R::Wild, true, 2, 0, 1, 0, 0, true, "head",
         100.0f / 3.0f, false},
    };
    for (const DamageCase& c : cases) {
        Prepare(c);
        Solid(c.part);
        EXPECT_FLOAT_EQ(victim->Health, 200.0f - c.taken) << c.name;
        EXPECT_EQ(victim->IsPlayerAttack, c.playerAttack) << c.name;
    }
}

// The lower end: 40 minus a hit of 100 stops at 0. The upper end: 300 minus 5 would be 295, but
// the hit also brings health down to the maximum of 250.
TEST_F(CreatureCollisionTest, HealthStaysWithinZeroAndItsMaximum) {
    attacker->DamageMultiplier = 500.0f;
    victim->Health = 40.0f;
    Solid("jaw_upper");
    EXPECT_EQ(victim->Health, 0.0f);
    victim->Health = 300.0f; // above MaxHealth 250
    victim->lastHit = 0.0f;
    attacker->DamageMultiplier = 7.5f; // 5 against armour 1.5
    Solid("jaw_upper");
    EXPECT_EQ(victim->Health, 250.0f);
}

TEST_F(CreatureCollisionTest, AHitBleedsPushesCriesAndOpensTheRecovery) {
    struct Case {
        const char* part;
        const char* clip;
        // The sign differs by part: a jaw bite drags the victim toward the attacker, a blow of
        // head or tail knocks it away.
        float push; // times the attacker's mass, along the normal
    };
    const Case cases[] = {
        {"jaw_upper", "HitJaw", -0.25f}, {"head", "HitHead", 0.25f}, {"tail", "HitTail", 0.25f}};
    AudioRecorder& audio = AudioRecorder::Current();
    for (const Case& c : cases) {
        victim->lastHit = 0.0f;
        audio.Clear();
        // Discards the push of the previous part; otherwise the accelerations would add up and the
        // comparison below would fail from the second case on.
        PendingAcceleration(*victim);
        // Recording spans just the hit, so the two draws expected below can only be its own. Any
        // extra random draw inside ManageCollision, or a change in their order, breaks this test.
        Random::StartRecording();
        Random::ClearDraws();
        Solid(c.part);
        Random::StopRecording();

        EXPECT_EQ(victim->lastHit, 50.0f) << c.part;
        EXPECT_TRUE(ApproxEqual(PendingAcceleration(*victim), kNormal * (attacker->body->Mass() * c.push)))
            << c.part;
        // The pitch of the cry is drawn first, then the volume of the hit.
        const std::vector<Random::Draw> draws = Random::Draws();
        ASSERT_EQ(draws.size(), 2u) << c.part;
        EXPECT_EQ(draws[0].kind, Random::Draw::Float);
        EXPECT_EQ(draws[0].lo, 1.0);
        EXPECT_EQ(draws[0].hi, 1.5);
        EXPECT_EQ(draws[1].lo, static_cast<double>(0.1f));
        EXPECT_EQ(draws[1].hi, static_cast<double>(0.4f));
        // The first source is the voice and carries the cry, the second is the body and carries
        // the sound of the blow. They are checked apart because each takes its random value
        // differently: pitch for the cry, volume for the blow.
        const std::vector<AudioPlay> cries = audio.On(*victim->source[0]);
        ASSERT_EQ(cries.size(), 1u) << c.part;
        EXPECT_EQ(cries[0].clip, "Pain");
        EXPECT_FLOAT_EQ(cries[0].pitch, static_cast<float>(draws[0].value));
        EXPECT_FLOAT_EQ(cries[0].volume, 1.0f);
        const std::vector<AudioPlay> hits = audio.On(*victim->source[1]);
        ASSERT_EQ(hits.size(), 1u) << c.part;
        EXPECT_EQ(hits[0].clip, c.clip);
        EXPECT_FLOAT_EQ(hits[0].volume, static_cast<float>(draws[1].value));
    }
    // One blood effect per hit, at the contact, turned and sized by the body
    // length, back in the pool after 3 seconds.
    EXPECT_EQ(pool->SpawnedCount("ContactBlood"), 3);
    SceneObject* blood = SceneObject::FindByName("ContactBlood001");
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(ApproxEqual(blood->Position(), kPoint));
    EXPECT_TRUE(ApproxEqual(blood->Rotation(), Quaternion::Euler(-90, 0, 0)));
    EXPECT_EQ(blood->LocalScale(), Vector3::One() * (victim->boxscale.z / 5.0f));
    // The model leaves the scale it used in this field, so it still holds the value of the last
    // hit.
    EXPECT_EQ(victim->SetParVec, blood->LocalScale());
    // No world time passed during the loop, so all three effects share one deadline. 2.9 seconds
    // is just short of it, and the further 0.2 passes it at 3.1.
    World().StepSeconds(2.9);
    EXPECT_EQ(pool->SpawnedCount("ContactBlood"), 3);
    World().StepSeconds(0.2);
    EXPECT_EQ(pool->SpawnedCount("ContactBlood"), 0);
}

TEST_F(CreatureCollisionTest, ASubmergedCreatureIsNotPushed) {
    victim->IsInWater = true;
    PendingAcceleration(*victim);
    Solid("jaw_upper");
    // Proves that the hit did land, so the missing push below comes from the water and not from a
    // contact that was ignored.
    EXPECT_EQ(victim->lastHit, 50.0f);
    EXPECT_EQ(PendingAcceleration(*victim), Vector3::Zero());
}

TEST_F(CreatureCollisionTest, NoContactHurtsDuringTheRecovery) {
    attacker->DamageMultiplier = 30.0f; // 20 against armour 1.5
    Solid("jaw_upper");
    ASSERT_FLOAT_EQ(victim->Health, 180.0f);
    // Walks the whole recovery from 50 down to 1 and tries solid and trigger contacts at each
    // value. Even the last 1 blocks; the hit after the loop lands because the counter is exactly
    // 0.
    for (float left = 50.0f; left >= 1.0f; left -= 1.0f) {
        victim->lastHit = left;
        Solid("jaw_upper");
        Solid("head");
        Trigger("tail");
    }
    EXPECT_FLOAT_EQ(victim->Health, 180.0f);
    victim->lastHit = 0.0f;
    Solid("head");
    EXPECT_FLOAT_EQ(victim->Health, 160.0f);
}

// With the window closed a contact must leave no trace of a hit: no damage, no recovery and no
// blood, through either overload.
TEST_F(CreatureCollisionTest, OnlyAnAttackWindowHurts) {
    attacker->OnAttack = false;
    Solid("jaw_upper");
    Trigger("jaw_upper");
    EXPECT_EQ(victim->Health, 200.0f);
    EXPECT_EQ(victim->lastHit, 0.0f);
    EXPECT_EQ(pool->SpawnedCount("ContactBlood"), 0);
}

TEST_F(CreatureCollisionTest, TheNumberFloatsOnlyOverAnActiveCreature) {
    SetRole(*attacker, Role::Player);
    attacker->DamageMultiplier = 30.0f; // 20 against armour 1.5, plus the player's attack
    for (bool active : {true, false}) {
        for (bool solid : {true, false}) {
            ClearNumbers();
            victim->IsActive = active;
            // Health and recovery are restored for every combination; otherwise only the first of
            // the four hits would land.
            victim->Health = 200.0f;
            victim->lastHit = 0.0f;
            if (solid)
                Solid("jaw_upper");
            else
                Trigger("jaw_upper");
            EXPECT_LT(victim->Health, 200.0f) << active << solid; // hurt either way
            EXPECT_EQ(Numbers().size(), active ? 1u : 0u) << active << solid;
        }
    }
}

TEST_F(CreatureCollisionTest, ACorpseBleedsAndIsPushedButLosesNoHealth) {
    // Bitten by an attacking creature: blood, the push and the recovery, no cries,
    // and the contact ends there (no look at the attacker).
    victim->IsDead = true;
    Solid("jaw_upper");
    EXPECT_EQ(victim->Health, 200.0f);
    EXPECT_EQ(victim->lastHit, 50.0f);
    EXPECT_NE(PendingAcceleration(*victim), Vector3::Zero());
    EXPECT_TRUE(AudioRecorder::Current().Plays().empty());
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(victim->lookTGT, Vector3::Zero());
    EXPECT_EQ(victim->posCOL, Vector3::Zero());

    // Fed on by a pinned (eating) creature: tugged toward it, a shorter recovery,
    // and no hit even in an attack window.
    victim->lastHit = 0.0f;
    // Constrained attacker plus dead victim is what selects feeding. OnAttack is still set from
    // the set-up, so the result also shows that feeding takes precedence over a hit.
    attacker->IsConstrained = true;
    attacker->Object().SetRotation(Quaternion::Euler(0, 90, 0));
    Solid("jaw_upper");
    EXPECT_EQ(victim->lastHit, 25.0f);
    // The quarter turn makes the attacker face +x, so the corpse is pulled against that facing,
    // with a strength of 1 that does not scale with the mass as a hit's push does.
    EXPECT_TRUE(ApproxEqual(PendingAcceleration(*victim), Vector3(-1, 0, 0)));
    EXPECT_EQ(victim->Health, 200.0f);
    // One effect from the bite and one from feeding; no time has passed, so the first has not gone
    // back to the pool.
    EXPECT_EQ(pool->SpawnedCount("ContactBlood"), 2);
    EXPECT_EQ(victim->lookTGT, Vector3::Zero());

    // A living creature is not fed on: the pinned attacker's bite hurts.
    victim->IsDead = false;
    victim->lastHit = 0.0f;
    Solid("jaw_upper");
    EXPECT_LT(victim->Health, 200.0f);
}

// Spared pairs must leave the contact before anything is recorded, which is why objCOL is checked
// as well as health. A wild creature on either side ends the truce.
TEST_F(CreatureCollisionTest, FollowersAndThePlayersCreatureSpareEachOther) {
    struct Case {
        Role victim, attacker;
        bool spared;
    };
    const Case cases[] = {{Role::Follower, Role::Player, true}, {Role::Follower, Role::Follower, true},
                          {Role::Player, Role::Follower, true}, {Role::Follower, Role::Wild, false},
                          {Role::Wild, Role::Follower, false},  {Role::Player, Role::Wild, false}};
    for (const Case& c : cases) {
        for (bool solid : {true, false}) {
            SetRole(*victim, c.victim);
            SetRole(*attacker, c.attacker);
            victim->Health = 200.0f;
            victim->lastHit = 0.0f;
            // Cleared each round, so a value found afterwards comes from this contact and not from
            // an earlier row.
            victim->objCOL.Reset();
            if (solid)
                Solid("jaw_upper");
            else
                Trigger("jaw_upper");
            const bool hurt = victim->Health < 200.0f;
            if (c.spared) {
                EXPECT_FALSE(hurt) << static_cast<int>(c.victim) << static_cast<int>(c.attacker) << solid;
                EXPECT_FALSE(victim->objCOL) << static_cast<int>(c.victim) << solid;
            } else if (solid || c.victim != Role::Player) {
                // (a trigger never hurts the player's creature)
                EXPECT_TRUE(hurt) << static_cast<int>(c.victim) << static_cast<int>(c.attacker) << solid;
                EXPECT_EQ(victim->objCOL, &attacker->Object());
            }
        }
    }
}

// The two overloads part here. At home a solid contact ends before it records anything, while a
// trigger contact skips only the damage and still goes on to record the other creature and start
// the engagement.
TEST_F(CreatureCollisionTest, AtHomeNoContactHurtsAndOnlyATriggerRecordsAndEngages) {
    manager->environmentState = Manager::EnvironmentState::HomeScene;
    victim->OnAttack = true; // player-driven in an attack window: it would engage
    Solid("jaw_upper");
    EXPECT_EQ(victim->Health, 200.0f);
    EXPECT_FALSE(victim->objCOL);
    EXPECT_FALSE(victim->objTGT);

    Trigger("jaw_upper");
    EXPECT_EQ(victim->Health, 200.0f);
    EXPECT_EQ(victim->lastHit, 0.0f);
    EXPECT_EQ(victim->objCOL, &attacker->Object());
    EXPECT_EQ(victim->objTGT, &attacker->Object());
    EXPECT_EQ(victim->behavior, "Battle");
}

// Here the victim is the one driven by the player: it engages when UseAI is off and its own
// OnAttack is on. Both creatures then target each other. The same species gives Contest on both
// sides, another species Battle, and an opponent that cannot attack gets ToFlee instead.
TEST_F(CreatureCollisionTest, APlayerDrivenAttackerEngagesTheCreatureItTouches) {
    struct Case {
        bool useAI, onAttack;
        const char* attackerSpecie;
        bool attackerCanAttack;
        const char* self; // nullptr: no engagement
        const char* other;
    };
    const Case cases[] = {
        {false, true, "Walker", true, "Contest", "Contest"}, {false, true, "Other", true, "Battle", "Battle"},
        {false, true, "Other", false, "Battle", "ToFlee"},   {true, true, "Other", true, nullptr, nullptr},
        {false, false, "Other", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        for (bool solid : {true, false}) {
            victim->UseAI = c.useAI;
            victim->OnAttack = c.onAttack;
            victim->objTGT.Reset();
            attacker->objTGT.Reset();
            // Values that no engagement produces, so the rows without one can show that behaviour
            // and counter were left untouched.
            victim->behavior = attacker->behavior = "ToPath";
            victim->behaviorCount = attacker->behaviorCount = 7.0f;
            attacker->specie = c.attackerSpecie;
            attacker->CanAttack = c.attackerCanAttack;
            // Keeps the touching creature harmless, so no damage or recovery carries over between
            // rows; only the engagement is under test.
            attacker->OnAttack = false;
            if (solid)
                Solid("head");
            else
                Trigger("head");
            if (c.self) {
                EXPECT_EQ(victim->objTGT, &attacker->Object());
                EXPECT_EQ(attacker->objTGT, &victim->Object());
                EXPECT_EQ(victim->behavior, c.self) << c.attackerSpecie << solid;
                EXPECT_EQ(attacker->behavior, c.other) << c.attackerSpecie << solid;
                EXPECT_EQ(victim->behaviorCount, 500.0f);
                EXPECT_EQ(attacker->behaviorCount, 500.0f);
            } else {
                EXPECT_FALSE(victim->objTGT) << c.useAI << c.onAttack;
                EXPECT_EQ(victim->behavior, "ToPath");
                EXPECT_EQ(attacker->behaviorCount, 7.0f);
            }
        }
    }
}

// The victim turns to the attacker's head, not to the point of contact, which goes into posCOL
// instead. A creature that is already the target changes neither.
TEST_F(CreatureCollisionTest, ASolidContactLooksAtTheAttackersHeadUnlessItIsTheTarget) {
    attacker->OnAttack = false;
    Solid("root");
    EXPECT_EQ(victim->objCOL, &attacker->Object());
    EXPECT_EQ(victim->lookTGT, attacker->Head->Position());
    EXPECT_EQ(victim->posCOL, kPoint);

    victim->objTGT = &attacker->Object();
    // Reset to zero so that a repeated write of the same values would be noticed.
    victim->lookTGT = victim->posCOL = Vector3::Zero();
    Solid("root");
    EXPECT_EQ(victim->lookTGT, Vector3::Zero());
    EXPECT_EQ(victim->posCOL, Vector3::Zero());

    // A hit looks too; a trigger never does.
    victim->objTGT.Reset();
    attacker->OnAttack = true;
    Solid("jaw_upper");
    EXPECT_EQ(victim->lookTGT, attacker->Head->Position());
    victim->lookTGT = Vector3::Zero();
    victim->lastHit = 0.0f;
    Trigger("jaw_upper");
    EXPECT_EQ(victim->lookTGT, Vector3::Zero());
}

// An object without a Creature counts as an obstacle: a solid contact stores it in objCOL and the
// contact point in posCOL, unless the creature is heading for that very object.
TEST_F(CreatureCollisionTest, AnObstacleIsRememberedUnlessItIsTheTarget) {
    SceneObject* rock = SceneObject::Create("Rock");
    rock->SetPosition(Vector3(0, 2, 5));
    Collider& stone = *rock->AddComponent<BoxCollider>();
    Solid(stone);
    EXPECT_EQ(victim->objCOL, rock);
    EXPECT_EQ(victim->posCOL, kPoint);
    EXPECT_EQ(victim->Health, 200.0f);

    victim->objCOL.Reset();
    victim->posCOL = Vector3::Zero();
    // With the rock as target, remembering it as an obstacle would set the creature against its
    // own goal, so both fields must stay empty.
    victim->objTGT = rock;
    Solid(stone);
    EXPECT_FALSE(victim->objCOL);
    EXPECT_EQ(victim->posCOL, Vector3::Zero());

    // A trigger contact with anything but a creature does nothing.
    victim->objTGT.Reset();
    victim->ManageCollision(stone, 0, 0, victim->source, pain, hitJaw, hitHead, hitTail);
    EXPECT_FALSE(victim->objCOL);
}

TEST_F(CreatureCollisionTest, TheAmbushCreatureBitesOnlyDuringAnAttack) {
    SceneObject* lair = Instantiate(*Resources::Load<Template>("Lairs/Elongata"));
    // The name matters: the contact is sent down the ambush path by the object's name, as the
    // statue at the end of this test shows.
    lair->SetName("Elongata (1)");
    Elongata& ambush = *lair->GetComponent<Elongata>();
    Collider& own = *lair->AddComponent<BoxCollider>();
    // Gives the new lair one step in the scene before it is touched.
    World().Step();

    // Waiting, not attacking: no bite, and no obstacle either.
    Solid(own);
    EXPECT_EQ(victim->Health, 200.0f);
    EXPECT_EQ(victim->lastHit, 0.0f);
    EXPECT_FALSE(victim->objCOL);

    // During one of its attacks (a state tagged "Attack") it bites for 10.
    ambush.AniSet->SetTrigger("Attack0");
    // Setting a trigger only requests the transition; the animator takes it when it next updates.
    // The assertion below makes sure the attack state was reached before the bite is judged.
    World().Step();
    ASSERT_TRUE(ambush.IsAttacking());
    Solid(own);
    EXPECT_EQ(victim->Health, 190.0f);
    EXPECT_EQ(victim->lastHit, 50.0f);
    // During the recovery or once dead it bites no more.
    Solid(own);
    victim->lastHit = 0.0f;
    // The counter was just put back to 0, so being dead is the only thing left that can stop this
    // bite. The health of 190 then covers both refusals.
    victim->IsDead = true;
    Solid(own);
    EXPECT_EQ(victim->Health, 190.0f);

    // An object by that name without the ambush component ends the contact.
    SceneObject* statue = SceneObject::Create("Elongata statue");
    victim->IsDead = false;
    EXPECT_THROW(Solid(*statue->AddComponent<BoxCollider>()), MissingReferenceError);
}

// The test goes from no shield, to a shield without a bubble, to a shield with one, and last to a
// wild victim. The buff alone decides whether the bite is blocked; the bubble only adds the
// sparks.
TEST_F(CreatureCollisionTest, AnActiveShieldBlocksTheBiteAndItsOwnBubbleThrowsTheSparks) {
    SetRole(*victim, Role::Player);
    auto* skills = victim->Object().AddComponent<PlayerSkills>();
    victim->skills = skills;
    Solid("jaw_upper"); // no shield buff: the bite lands
    const float bitten = victim->Health;
    EXPECT_LT(bitten, 200.0f);
    EXPECT_EQ(victim->lastHit, 50.0f);

    // A self-buff's effect sits on the creature before the shield's bubble.
    auto spark = std::make_shared<Template>();
    spark->SetRoot(SceneObject::CreateTemplateObject("Spark"));
    // Makes a child of the victim that carries a named buff effect. The Haste bubble comes first
    // among the children, so sparks appear only if the search matches buffName and does not stop
    // at the first effect it meets.
    auto bubble = [&](const char* buff) {
        SceneObject* o = SceneObject::Create(std::string(buff) + " bubble");
        o->SetParent(&victim->Object(), false);
        auto* effect = o->AddComponent<BuffSkillEffect>();
        effect->buffName = buff;
        effect->EffectOnCollision = {spark};
        effect->scaleValue = 2.0f;
        return effect;
    };
    bubble("Haste");
    auto sparkObjects = [] {
        std::vector<SceneObject*> out;
        // The sparks are looked for among the scene's root objects, under the name a clone of the
        // template gets, so they are not attached to the victim.
        for (SceneObject* o : SceneManager::GetActiveScene().RootObjects())
            if (o->Name() == "Spark(Clone)") out.push_back(o);
        return out;
    };
    auto sparks = [&] { return sparkObjects().size(); };
    Buff shield;
    shield.name = "Shield";
    // Ends a minute ahead of the current game time, far longer than the test runs, so the shield
    // is active for every bite that follows.
    shield.buffTimeEnd = Time::GameTime() + 60.0f;
    skills->buffs = {shield};

    // Without the shield's bubble the bite is still blocked, quietly.
    victim->Health = 200.0f;
    victim->lastHit = 0.0f;
    Solid("jaw_upper");
    EXPECT_EQ(victim->Health, 200.0f);
    // A blocked bite also opens a recovery, longer than the 50 of a hit that lands.
    EXPECT_EQ(victim->lastHit, 64.0f);
    EXPECT_EQ(sparks(), 0u);
    // A missing bubble is an ordinary case for the model and must not be logged as an error.
    EXPECT_FALSE(Log::Contains("", LogLevel::Error));

    bubble("Shield");
    victim->lastHit = 0.0f;
    Solid("jaw_upper");
    EXPECT_EQ(victim->Health, 200.0f);
    EXPECT_EQ(victim->lastHit, 64.0f);
    ASSERT_EQ(sparks(), 1u);
    EXPECT_EQ(sparkObjects()[0]->Position(), kPoint);
    // The size comes from the bubble's scaleValue of 2.
    EXPECT_EQ(sparkObjects()[0]->LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(Numbers().empty());

    // A wild creature's container is not asked: the bite lands.
    SetRole(*victim, Role::Wild);
    victim->lastHit = 0.0f;
    Solid("jaw_upper");
    EXPECT_LT(victim->Health, 200.0f);
}

// The entry names the Player's object, not the creature that bit. It needs no damage: the solid
// case uses the root, which takes no health.
TEST_F(CreatureCollisionTest, ThePlayersHitMakesThePlayerAnEnemyOfTheCreatureHit) {
    for (bool solid : {true, false}) {
        for (Role role : {Role::Player, Role::Wild}) {
            // Emptied each round, so the size of 1 counts the entry of this contact alone.
            victim->TargetEditor.clear();
            victim->lastHit = 0.0f;
            SetRole(*attacker, role);
            if (solid)
                Solid("root"); // even a hit by the body
            else
                Trigger("jaw_upper");
            if (role == Role::Player) {
                ASSERT_EQ(victim->TargetEditor.size(), 1u) << solid;
                EXPECT_EQ(victim->TargetEditor[0]._TargetObject, &player->Object());
                EXPECT_EQ(victim->TargetEditor[0]._TargetType, Creature::TargetType::Enemy);
            } else {
                EXPECT_TRUE(victim->TargetEditor.empty()) << solid;
            }
        }
    }
}

// Without a contact normal the push runs from the part's centre to the victim's first child. It is
// an impulse scaled by the attacker's body length, where a solid hit uses an acceleration scaled
// by its mass, and here the jaw pushes away as well.
TEST_F(CreatureCollisionTest, ATriggerHitStrikesAlongTheLineToTheBody) {
    struct Case {
        const char* part;
        float push; // times the attacker's body length
    };
    int n = 0;
    for (const Case c : {Case{"jaw_upper", 2.0f}, Case{"head", 4.0f}, Case{"tail", 4.0f}}) {
        victim->lastHit = 0.0f;
        // The first take empties the queue, so the second holds the impulse of this trigger alone.
        Rigidbody::Motion m;
        victim->body->TakePending(m);
        Trigger(c.part);
        const Vector3 from = Part(c.part).Object().Position();
        const Vector3 dir = (victim->Object().GetChild(0)->Position() - from).Normalized();
        victim->body->TakePending(m);
        EXPECT_TRUE(ApproxEqual(m.impulse, dir * (attacker->boxscale.z * c.push))) << c.part;
        EXPECT_EQ(m.acceleration, Vector3::Zero());
        EXPECT_EQ(victim->lastHit, 50.0f);
        // The blood flows where that line meets the body.
        SceneObject* blood = SceneObject::FindByName("ContactBlood00" + std::to_string(++n));
        ASSERT_NE(blood, nullptr) << c.part;
        EXPECT_TRUE(ApproxEqual(blood->Position(), victim->GetHitPoint(from, dir))) << c.part;
    }
}

TEST_F(CreatureCollisionTest, ATriggerSparesThePlayersCreatureAndCorpses) {
    for (Role role : {Role::Player, Role::Wild}) {
        SetRole(*victim, role);
        // Two separate exemptions: the first round has a living creature of the player, the second
        // a dead wild one.
        victim->IsDead = role == Role::Wild;
        Trigger("jaw_upper");
        EXPECT_EQ(victim->Health, 200.0f);
        EXPECT_EQ(victim->lastHit, 0.0f);
        EXPECT_EQ(victim->objCOL, &attacker->Object()); // recorded all the same
    }
}

// The reward needs all of these: a trigger contact, an attacker that is the player's, CanAttack
// off and IsClosed not yet set. Paying sets IsClosed, which keeps it from being paid again.
TEST_F(CreatureCollisionTest, ThePlayersCreatureThatCannotAttackEarnsTheCloseEncounterOnce) {
    struct Case {
        Role attacker;
        bool canAttack, closed;
        bool paid;
    };
    const Case cases[] = {{Role::Player, false, false, true},
                          {Role::Player, false, true, false},
                          {Role::Player, true, false, false},
                          {Role::Wild, false, false, false}};
    // The reward runs through in this scene: its banner shelf is hidden, its drop
    // is a coin (the scene's pool has none to give) and the player's record
    // knows its creature. A paid reward shows in the species' tally.
    SpawnManager::Instance->PickUps = SceneObject::Create("PickUps");
    SpawnManager::Instance->PickUps->SetActive(false);
    player->PlayerCreature = attacker;
    victim->LevelExperience = 0; // no level-up, whose effect this scene lacks
    const std::string tally = "Game_Kill_" + victim->CreatureName;
    for (const Case& c : cases) {
        SetRole(*attacker, c.attacker);
        attacker->CanAttack = c.canAttack;
        // Keeps the contact from being a hit, so the change in the tally comes from the encounter
        // and not from a kill.
        attacker->OnAttack = false;
        victim->IsClosed = c.closed;
        // The tally is stored in Prefs and carries over from row to row, so each row compares with
        // its own starting value.
        const int before = Prefs::GetInt(tally, 0);
        // Fixes the random choices of the reward, which would otherwise vary its drop; released at
        // the end of each row so that later draws are random again.
        Random::Force(0);
        Trigger("head");
        EXPECT_EQ(Prefs::GetInt(tally, 0) - before, c.paid ? 1 : 0)
            << static_cast<int>(c.attacker) << c.canAttack << c.closed;
        EXPECT_EQ(victim->IsClosed, c.closed || c.paid);
        Solid("head");
        EXPECT_EQ(Prefs::GetInt(tally, 0) - before, c.paid ? 1 : 0) << "solid never pays";
        Random::ClearForced();
    }
}

TEST_F(CreatureCollisionTest, AHitNeedsTheVoiceAndBodySources) {
    // Leaves the voice at index 0 and removes the body source at index 1, so the hit fails partway
    // through.
    victim->source.resize(1);
    EXPECT_THROW(Solid("jaw_upper"), MissingReferenceError);
    EXPECT_EQ(victim->lastHit, 50.0f); // the blood and the push came first
    // The damage comes after the sounds, so a hit that throws there has taken no health although
    // the recovery is already open.
    EXPECT_EQ(victim->Health, 200.0f);
}

// Skill damage is clamped to 0.1 to 100, so 0 and -3 both take 0.1 and 250 takes 100. It ignores
// the recovery and the armour, and unlike a contact it may leave health negative: 20 - 30 = -10.
TEST_F(CreatureCollisionTest, ASkillHitTakesItsClampedDamageAtAnyTime) {
    struct Case {
        int damage;
        float taken;
    };
    // An inactive creature shows no number for a contact hit, but it does for a skill hit. The
    // recovery of 7 and the cleared IsPlayerAttack are set to show that a skill hit neither heeds
    // nor changes them.
    victim->IsActive = false;
    victim->lastHit = 7.0f;
    victim->IsPlayerAttack = false;
    auto* skillHit = SceneObject::Create("Fireball")->AddComponent<SkillDamage>();
    for (const Case c : {Case{0, 0.1f}, Case{-3, 0.1f}, Case{30, 30.0f}, Case{250, 100.0f}}) {
        ClearNumbers();
        victim->Health = 20.0f;
        skillHit->damage = c.damage;
        victim->OnParticleHit(*skillHit);
        EXPECT_FLOAT_EQ(victim->Health, 20.0f - c.taken) << c.damage; // below 0 too
        EXPECT_EQ(Numbers(), std::vector<std::string>{SpawnManager::DamageText(c.taken)}) << c.damage;
    }
    // The number stands over the creature's withers.
    const Vector3 over = victim->Object().Position() + Vector3(0, victim->withersSize + 0.5f, 0);
    EXPECT_TRUE(ApproxEqual(numbers->GetChild(0)->Position(), Camera::Main()->WorldToScreenPoint(over)));
    EXPECT_EQ(victim->lastHit, 7.0f);
    EXPECT_FALSE(victim->IsPlayerAttack);
}

// ---------------------------------------------------------------- through the physics

// A species as small as a fight allows: it forwards its contacts to the damage
// model and counts its recovery down each step as the bone posing does; it
// keeps its body awake, as the forces of a moving creature do.
class Biter : public Creature {
    ENGINE_TYPE(Biter, Creature)
public:
    std::vector<std::int64_t> hurtAt; // fixed steps at which it lost health
    void FixedUpdate() override {
        // Runs before the contacts of the same step are reported. A hit that sets 50 therefore
        // allows the next one exactly 50 steps later, when this brings the counter to 0.
        if (lastHit > 0.0f) lastHit -= 1.0f;
        body->WakeUp();
    }
    void OnCollisionStay(const Collision& col) override {
        // The model returns nothing about the outcome, so a hit is recognised by the drop in
        // health across the call.
        const float before = Health;
        // The clips are null because this test looks only at damage and timing.
        ManageCollision(col, Pitch_Max, Crouch_Max, source, nullptr, nullptr, nullptr, nullptr);
        if (Health < before) hurtAt.push_back(Time::FixedStepCount());
    }
    static void Reflect(TypeBuilder<Biter>&) {}
};
ENGINE_REGISTER(Biter)

TEST_F(CreatureCollisionTest, TwoTouchingBodiesHurtOncePerRecovery) {
    // Replaces the Walker's own creature component with a Biter on a fresh copy, then pins the
    // body. Pool and IsActive are set by hand, as the set-up does for its two creatures.
    auto place = [&](const char* name, const Vector3& at) {
        SceneObject* copy = Instantiate(*Resources::Load<Template>("Dinos/Walker"));
        copy->SetName(name);
        copy->SetPosition(at);
        Biter* b = primeval::testing::SwapCreature<Biter>(copy, [](Biter&) {});
        b->EffectPool = pool;
        b->IsActive = true;
        // Held in place, so the contact lasts.
        b->body->SetConstraints(RigidbodyConstraints::FreezeAll);
        // With the body frozen and no gravity, the pair stays at the chosen height and overlap for
        // the whole run.
        b->body->SetUseGravity(false);
        return b;
    };
    Biter* prey = place("Prey", Vector3(30, 10, 30));
    Biter* hunter = place("Hunter", Vector3(30, 10, 33.2f));
    hunter->specie = "Hunter";
    SceneObject* jaw = SceneObject::Create("jaw");
    jaw->SetParent(&hunter->Object(), false);
    jaw->SetLocalPosition(Vector3(0, 1, -1.5f)); // reaches into the prey's body
    // The sphere is a child of the hunter, so the prey's contact is credited to the hunter
    // although it is the jaw that touches.
    jaw->AddComponent<SphereCollider>()->SetRadius(0.5f);
    prey->Health = 200.0f;
    // The hunter's attack window stays open.
    hunter->OnAttack = true;

    // 120 steps hold three hits, at about the first step and then 50 and 100 later. A fourth would
    // come 150 steps after the first, beyond the end of the loop.
    const std::int64_t start = Time::FixedStepCount();
    while (Time::FixedStepCount() < start + 120) World().Step();

    ASSERT_EQ(prey->hurtAt.size(), 3u);
    // Checks the spacing rather than absolute steps, so the test does not depend on the step in
    // which the bodies first touch.
    EXPECT_EQ(prey->hurtAt[1] - prey->hurtAt[0], 50);
    EXPECT_EQ(prey->hurtAt[2] - prey->hurtAt[1], 50);
    EXPECT_FLOAT_EQ(prey->Health, 200.0f - 3 * 5.0f); // 2.5 against armour 1.5: the lower clamp
    EXPECT_TRUE(hunter->hurtAt.empty());              // the prey was not attacking
    EXPECT_EQ(prey->objCOL, &hunter->Object());
}

} // namespace

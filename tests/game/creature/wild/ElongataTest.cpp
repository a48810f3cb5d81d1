#include "game/creature/wild/Elongata.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "platform/quests/MessageSystem.h"
#include "tests/game/services/FeedbackFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A lair from the game's content at the origin, and a creature on the
// "Player" layer 5 units in front of it (not simulated: the tests hand the
// lair its trigger and contact calls as the physics step would).
class ElongataTest : public primeval::testing::FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        lair = Instantiate(*Resources::Load<Template>("Lairs/Elongata"))->GetComponent<Elongata>();
        visitor = SceneObject::Create("Visitor");
        visitor->SetLayer(Layers::NameToLayer("Player"));
        visitor->SetPosition({0, 0, 5});
        visitor->SetActive(false);
        creature = visitor->AddComponent<Creature>();
        creature->SetEnabled(false);
        creature->CanAttack = true;
        body = visitor->AddComponent<BoxCollider>();
        visitor->SetActive(true);
        platform::quests::MessageSystem::AddListener(this, "ElongataKilled", "", [this](auto&) { messages.push_back(0); });
        platform::quests::MessageSystem::AddListener(this, "ElongataTouched", "", [this](auto&) { messages.push_back(1); });
        World().Step();
    }
    void Touch() {
        ContactPoint point;
        point.point = {0, 1, 2};
        Collision c;
        c.collider = body;
        c.SetContacts({&point, 1});
        lair->OnCollisionStay(c);
    }
    std::string State() const {
        return lair->AniSet->GetCurrentAnimatorStateInfo(0).IsTag("Attack") ? "attack" : "other";
    }

    Elongata* lair = nullptr;
    SceneObject* visitor = nullptr;
    Creature* creature = nullptr;
    BoxCollider* body = nullptr;
    std::vector<int> messages;
};

TEST_F(ElongataTest, AnEngagedLairAttacksFromGameTimeSixEverySixSecondsAndTurnsToItsTarget) {
    EXPECT_FALSE(lair->ColliderSet->Enabled());
    lair->OnTriggerEnter(*body);
    EXPECT_EQ(lair->Target.Get(), visitor);
    EXPECT_TRUE(lair->ChildItem->ActiveSelf());
    EXPECT_TRUE(lair->ColliderSet->Enabled());
    EXPECT_TRUE(lair->FollowBlood->Enabled());
    visitor->SetPosition({8, 0, 0});
    std::vector<float> attacks;
    float last = lair->CurrentCD;
    while (Time::GameTime() < 19.0f) {
        World().Step();
        if (lair->CurrentCD != last) attacks.push_back(last = lair->CurrentCD);
    }
    ASSERT_EQ(attacks.size(), 3u);
    EXPECT_NEAR(attacks[0], 6.0f, 0.02f);
    EXPECT_NEAR(attacks[1], 12.0f, 0.02f);
    EXPECT_NEAR(attacks[2], 18.0f, 0.02f);
    EXPECT_TRUE(lair->CanAttack);
    // It has swung round to face the target.
    EXPECT_NEAR(lair->Object().Forward().x, 1.0f, 1e-3f);

    // Leaving the trigger while still within reach keeps it engaged.
    lair->OnTriggerExit(*body);
    EXPECT_EQ(lair->Target.Get(), visitor);
    EXPECT_TRUE(lair->ColliderSet->Enabled());

    // A target out of range is not attacked; leaving at the range or beyond drops it.
    visitor->SetPosition({30, 0, 0});
    World().StepSeconds(7.0f);
    EXPECT_FALSE(lair->CanAttack);
    EXPECT_NEAR(lair->CurrentCD, 18.0f, 0.02f);
    visitor->SetPosition(lair->Object().Position() + Vector3(10, 0, 0));
    lair->OnTriggerExit(*body);
    EXPECT_FALSE(lair->Target);
    EXPECT_FALSE(lair->ColliderSet->Enabled());
}

TEST_F(ElongataTest, HitsTakeTheirDamageOncePerFiftyFramesAndReactUnlessAttacking) {
    lair->OnTriggerEnter(*body);
    struct Case {
        bool player;
        float multiplier;
        float lost;
    };
    Player& record = *visitor->AddComponent<Player>();
    record.PlayerLevelDamage[record.CurrentLevel - 1] = 1.2f;
    const Case cases[] = {{true, 1.0f, 6.2f}, {false, 0.0f, 5.0f}, {false, -10.0f, 0.1f}, {false, 200.0f, 100.0f}};
    for (const Case& c : cases) {
        lair->Health = 100.0f;
        lair->lastHit = 0;
        creature->IsPlayer = c.player;
        creature->DamageMultiplier = c.multiplier;
        Player::Instance = c.player ? &record : nullptr;
        Touch();
        EXPECT_NEAR(lair->Health, 100.0f - c.lost, 1e-4f) << c.multiplier;
        EXPECT_EQ(lair->lastHit, Elongata::kHitCooldown);
    }
    EXPECT_TRUE(lair->IsDeath); // the last case took all its health

    // Standing against a fresh one after a hit: no damage until 50 frames have passed.
    lair = Instantiate(*Resources::Load<Template>("Lairs/Elongata"))->GetComponent<Elongata>();
    World().Step();
    lair->OnTriggerEnter(*body);
    creature->IsPlayer = false;
    creature->DamageMultiplier = 1.0f;
    Touch();
    int frames = 0;
    while (lair->Health == 94.0f && frames < 100) {
        World().Step();
        ++frames;
        Touch();
    }
    EXPECT_EQ(frames, 50);
    EXPECT_FLOAT_EQ(lair->Health, 88.0f);

    // A hit during its own attack reacts with no hit animation.
    lair->AniSet->SetTrigger("Attack1");
    World().Step();
    ASSERT_EQ(State(), "attack");
    lair->lastHit = 0;
    Touch();
    World().Step();
    EXPECT_EQ(State(), "attack");
    EXPECT_EQ(messages, std::vector<int>{0});
}

TEST_F(ElongataTest, DeathByDamageAndDeathByTouchEachSendTheirMessageOnce) {
    lair->OnTriggerEnter(*body);
    lair->Health = 3.0f;
    Touch();
    EXPECT_TRUE(lair->IsDeath);
    EXPECT_FLOAT_EQ(lair->Health, 0.0f); // clamped: it has a health bar
    EXPECT_FALSE(lair->ColliderSet->Enabled());
    lair->lastHit = 0;
    Touch();
    creature->CanAttack = false;
    Touch();
    EXPECT_EQ(messages, std::vector<int>{0});
    World().StepSeconds(6.1f);
    EXPECT_FALSE(Resources::Exists("nothing")); // the world keeps running
    EXPECT_EQ(SceneObject::FindByName("Elongata(Clone)"), nullptr);

    // A second lair, touched by a creature that cannot attack: passive, then dead by the touch.
    lair = Instantiate(*Resources::Load<Template>("Lairs/Elongata"))->GetComponent<Elongata>();
    World().Step();
    lair->OnTriggerEnter(*body);
    EXPECT_FALSE(lair->IsActive);
    EXPECT_FALSE(lair->FollowBlood->Enabled());
    const float before = lair->Health;
    Touch();
    EXPECT_TRUE(lair->IsDeath);
    EXPECT_EQ(lair->Health, before);
    Touch();
    EXPECT_EQ(messages, (std::vector<int>{0, 1}));
}

TEST_F(ElongataTest, AVisitorWithoutACreatureIsIgnoredByTheContactAndHalfHeardByTheTrigger) {
    SceneObject* ghost = SceneObject::Create("Ghost");
    ghost->SetLayer(Layers::NameToLayer("Player"));
    auto* shape = ghost->AddComponent<BoxCollider>();
    lair->IsActive = false;
    lair->OnTriggerEnter(*shape);
    EXPECT_TRUE(lair->ChildItem->ActiveSelf());
    EXPECT_TRUE(lair->ColliderSet->Enabled());
    EXPECT_FALSE(lair->IsActive); // left as it was
    EXPECT_FALSE(lair->Target);
    ContactPoint point;
    Collision c;
    c.collider = shape;
    c.SetContacts({&point, 1});
    lair->OnCollisionStay(c);
    EXPECT_FALSE(lair->IsDeath);
    EXPECT_EQ(lair->Health, 100.0f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace

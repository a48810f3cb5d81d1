// One headless timeline in the game scene: a stored veteran player learns the
// freeze with its skill experience and raises the shield, throws a bolt at a
// wild creature, keeps a wild Troo's own bite off with the shield, and freezes
// the wild creatures around it, which act again 5 s later, while the player
// stays in control.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/player/skills/BuffSkillEffect.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/services/spawn/SpawnManager.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

class SkillTimelineTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& settings) override { settings.seed = 7; }
    void SetUp() override {
        WorldTest::SetUp();
        Prefs::SetInt(PrefsKey::Keys::PlayerLevel, 9);
        Prefs::SetFloat(PrefsKey::Keys::PlayerSkillExp, 1000.0f);
        World().Scenes().LoadNow("GameScene");
        World().Step();
        player = Player::Instance.Get();
        skills = player->Object().GetComponent<PlayerSkills>();
        me = player->PlayerCreature.Get();
    }
    Creature& Wild(const char* name) { return *SceneObject::FindByName(name)->GetComponent<Creature>(); }
    int Index(const char* skill) const { return skills->GetSkillIndexByName(skill); }
    std::size_t DamageNumbers() const { return SpawnManager::Instance->PickBlood->Children().size(); }
    void Cast(const char* skill) {
        skills->StartCast(Index(skill));
        World().Step();
    }

    Player* player = nullptr;
    PlayerSkills* skills = nullptr;
    Creature* me = nullptr;
};

TEST_F(SkillTimelineTest, LearnBoltShieldAgainstARealBiteAndAFreezeThatLetsGo) {
    // 1. Learning with skill experience: the freeze from nothing, the shield up to its last level.
    const int freeze = Index("Freeze"), shield = Index("Shield");
    ASSERT_EQ(skills->skills[freeze].level, 0);
    for (int record : {freeze, shield, shield}) ASSERT_TRUE(skills->Upgrade(record)) << record;
    EXPECT_EQ(skills->skills[freeze].level, 1);
    EXPECT_EQ(skills->skills[shield].level, 3);
    EXPECT_FLOAT_EQ(player->skillExperience, 1000.0f - 200.0f - 120.0f - 240.0f);

    // 2. A bolt at the wild Carn ahead: its particles meet the Carn's body parts.
    Creature& carn = Wild("Carn 1");
    carn.Object().SetPosition(me->Object().Position() + me->Object().Forward() * 8.0f);
    World().Step();
    const float carnHealth = carn.Health;
    Cast("Fireball");
    World().StepSeconds(0.6);
    EXPECT_LT(carn.Health, carnHealth);
    EXPECT_GE(DamageNumbers(), 1u);

    // 3. The wild Troo counts the player as an enemy, closes in and bites; the
    // player raises the shield when the attack starts and steps into the Troo's
    // path, and the bite is blocked. The Troo starts its bite within reach while
    // still running, so its jaw often passes beside a player that stands still
    // (at seed 7 all three bites in 120 s miss by about 2.5 m); 2 m ahead of
    // the Troo the jaw meets the player's body within the same attack (at 20.9 s).
    Creature& troo = Wild("Troo 1");
    troo.Object().SetPosition(me->Object().Position() + me->Object().Forward() * 10.0f +
                              me->Object().Right() * 3.0f);
    troo.TargetEditor.push_back(Creature::_TargetEditor(&me->Object(), Creature::TargetType::Enemy, 0));
    const float health = me->Health;
    bool blocked = false;
    const double until = Time::GameTimeAsDouble() + 120.0;
    while (!blocked && Time::GameTimeAsDouble() < until) {
        if (troo.OnAttack && skills->GetBuffIndexByName("Shield") < 0 && skills->skills[shield].IsReady() &&
            Vector3::Distance(troo.Object().Position(), me->Object().Position()) < 5.0f) {
            Cast("Shield");
            Vector3 path = troo.Object().Position() + troo.Object().Forward() * 2.0f;
            path.y = me->Object().Position().y;
            me->Object().SetPosition(path);
        }
        World().Step();
        ASSERT_GE(me->Health, health) << "bitten at " << Time::GameTime() << " s";
        blocked = me->lastHit > 0.0f && skills->GetBuffIndexByName("Shield") >= 0;
    }
    ASSERT_TRUE(blocked) << "no bite within 120 s";
    EXPECT_EQ(troo.behavior, "Battle");
    EXPECT_EQ(troo.objTGT.Get(), &me->Object());
    int sparks = 0;
    for (SceneObject* o : SceneManager::GetActiveScene().RootObjects()) sparks += o->Name() == "ShieldSpark(Clone)";
    EXPECT_GE(sparks, 1);
    EXPECT_GE(me->Health, health);

    // 4. The freeze holds the wild creatures around the player for 5 s, never the player.
    carn.Object().SetPosition(me->Object().Position() + me->Object().Right() * 6.0f);
    World().Step();
    Cast("Freeze");
    World().Step();
    EXPECT_TRUE(troo.isFrozen);
    EXPECT_TRUE(carn.isFrozen);
    EXPECT_FALSE(troo.UseAI);
    for (double t = 0.0; t < 4.8; t += 0.2) {
        World().StepSeconds(0.2);
        ASSERT_FALSE(me->isFrozen);
        ASSERT_FALSE(me->UseAI); // the player keeps control
    }
    EXPECT_TRUE(troo.isFrozen);
    EXPECT_TRUE(carn.isFrozen);
    World().StepSeconds(0.4);
    EXPECT_FALSE(troo.isFrozen);
    EXPECT_FALSE(carn.isFrozen);
    EXPECT_TRUE(troo.UseAI);
    EXPECT_TRUE(carn.UseAI);
    EXPECT_FALSE(me->isFrozen);
    EXPECT_FALSE(me->UseAI);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
}

} // namespace

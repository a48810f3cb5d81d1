// The operations other parts of the game build later answer "none" meanwhile
// and record each call, so the callers' tests can see the calls.
#include "engine/physics/Collision.h"
#include "game/core/SeamLog.h"
#include "game/player/skills/BuffSkillEffect.h"
#include "game/player/skills/SkillDamage.h"
#include "game/player/skills/Skills.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SeamsTest : public primeval::testing::WorldTest {};

TEST_F(SeamsTest, EachSeamAnswersNoneAndRecordsItsCall) {
    SceneObject* o = SceneObject::Create("Rex 7");
    EXPECT_EQ(o->AddComponent<Skills>()->GetBuffIndexByName("Shield"), -1);
    ContactPoint hit;
    hit.point = Vector3(1, 2.5f, -3);
    o->AddComponent<BuffSkillEffect>()->OnCollision(hit, nullptr);

    const std::vector<SeamLog::Call> expected = {
        {"Skills.GetBuffIndexByName", "Shield"},
        {"BuffSkillEffect.OnCollision", "(1, 2.5, -3), none"},
    };
    ASSERT_EQ(SeamLog::Calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(SeamLog::Calls()[i].operation, expected[i].operation);
        EXPECT_EQ(SeamLog::Calls()[i].arguments, expected[i].arguments) << expected[i].operation;
    }

    auto* damage = o->AddComponent<SkillDamage>();
    EXPECT_EQ(damage->damage, 1);
    EXPECT_FLOAT_EQ(damage->range, 1.0f);
}

} // namespace

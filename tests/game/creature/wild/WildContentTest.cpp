// The game's species content against the wild species' definitions: every
// state a species' rows name is in its graph, and every wild template sets
// every field its class declares.
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/creature/wild/WildRoster.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::WildSceneTest;

class WildContentTest : public WildSceneTest {};

// Graphs are loaded by prefix, not by code, because species can share one: Dryo's prefix is Galli,
// so its rows are looked up in Animators/Galli.
TEST_F(WildContentTest, EveryStateASpeciesRowsNameIsInItsGraph) {
    int checked = 0;
    for (const wild::RosterEntry& e : wild::Roster()) {
        const wild::SpeciesDef& def = e.definition();
        if (!def.defined) continue;
        auto graph = Resources::Load<AnimatorController>("Animators/" + def.prefix);
        ASSERT_NE(graph, nullptr) << e.code;
        for (const std::string& state : def.StateNames())
            EXPECT_GE(graph->FindState(0, state), 0) << e.code << ": " << state << " is not in Animators/" << def.prefix;
        ++checked;
    }
    // Undefined species are skipped above, so a roster with nothing defined would pass without a
    // single state being checked; this floor on the count makes that fail.
    EXPECT_GE(checked, 14);
}

TEST_F(WildContentTest, EveryWildTemplateSetsEveryFieldOfItsClass) {
    for (const wild::RosterEntry& e : wild::Roster()) {
        const wild::SpeciesDef& def = e.definition();
        if (!def.defined) continue;
        const std::string path = std::string("Dinos/") + e.code;
        auto t = Resources::Load<Template>(path);
        ASSERT_NE(t, nullptr) << path;
        SceneObject* o = Instantiate(*t, Vector3(128, GroundHeight(128, 100), 100), Quaternion::Identity());
        auto* c = o->GetComponent<WildSpecies>();
        ASSERT_NE(c, nullptr) << path << " has no " << e.code;
        // GetComponent<WildSpecies> accepts any class derived from it, so the exact type is
        // compared with the one registered under the code.
        EXPECT_EQ(&c->GetType(), TypeRegistry::Find(e.code)) << path;
        EXPECT_EQ(c->specie, def.prefix) << path;
        for (std::size_t i = 0; i < def.bones.size(); ++i)
            EXPECT_TRUE(c->bones[i]) << path << ": bone " << def.bones[i];
        for (std::size_t i = 0; i < def.clips.size(); ++i)
            EXPECT_TRUE(c->clips[i]) << path << ": clip " << def.clips[i];
        EXPECT_GE(static_cast<int>(c->source.size()), def.sourceCount) << path;
        // Some bends of the spine and neck divide by Yaw_Max and lose their twist when it is zero,
        // so a template that leaves the field unset would still load but pose differently.
        EXPECT_NE(c->Yaw_Max, 0.0f) << path;
        DestroyImmediate(o);
    }
}

} // namespace

/*
 * Loads each body JSON found under content/Dinos/Bodies, instantiates it and checks its tag, its
 * animator and the state names of its controller. Codes() lists the file stems, and the test turns
 * each stem back into a resource path. The bodies all stay in one world, so the closing frames and
 * log counts cover them together.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Asset.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The generated species content as the engine loads it: every body builds, its
// animator plays a graph whose states all carry the prefix its first child names.
class SpeciesContentTest : public primeval::testing::WorldTest {
protected:
    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(PRIMEVAL_SOURCE_DIR) / "content" / "Dinos" / "Bodies"))
            if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
        // directory_iterator promises no order, so sorting keeps the loading order the same from
        // run to run.
        std::sort(codes.begin(), codes.end());
        return codes;
    }
};

TEST_F(SpeciesContentTest, EveryBodyLoadsWithTheGraphOfItsStatePrefix) {
    const std::vector<std::string> codes = Codes();
    // Fatal, because with an empty list the loop below would check nothing.
    ASSERT_EQ(codes.size(), 44u); // every class of the wild roster
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        SceneObject* body = Instantiate(*Resources::Load<Template>("Dinos/Bodies/" + code));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->Tag(), "Creature");
        const std::string prefix = body->GetChild(0)->Name();
        auto* animator = body->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        // rfind with position 0 can match only at the start, so a result of 0 means the name
        // begins with the prefix and its bar.
        for (const AnimatorState& state : animator->Controller()->Layers()[0].states)
            EXPECT_EQ(state.name.rfind(prefix + "|", 0), 0u) << state.name;
    }
    World().StepFrames(3);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

} // namespace

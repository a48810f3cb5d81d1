// The player's swimmers in the meadow's lake, driven by committed input
// timelines (tests/content/game/water/lake): the Mosa swims ahead, dives with
// one pitch button and climbs back to the surface with the other; the Mega
// noses up and dashes out of the water, its leap reported once.
#include "engine/input/InputTimeline.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "game/creature/water/SwimmerMoves.h"
#include "platform/quests/MessageSystem.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using namespace engine;

namespace {

class SwimmerLakeTest : public primeval::testing::CoreSceneTest {
protected:
    void Configure(WorldSettings& s) override {
        CoreSceneTest::Configure(s);
        s.frameTime = 1.0 / 60.0;
        std::filesystem::copy(primeval::testing::TestContentFolder() / "game" / "water" / "lake", s.contentFolder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    struct Run {
        std::set<std::string> states;
        float startY = 0, lowestY = 1e9f, highestY = -1e9f, endY = 0;
        double firstUnder = -1, surfacedAt = -1, leftWaterAt = -1;
        float highestAboveWater = -1e9f;
        float lowestPitch = 0, highestPitch = 0;
        bool endInWater = false;
        bool sprinted = false;
        int leaps = 0;
        Vector3 start, end;
        std::size_t errors = 0;
        std::size_t hash = 0;
    };

    template <class T>
    Run Play(const char* scene, const char* timeline, double seconds) {
        World().Scenes().LoadNow(scene);
        InputTimeline::Load(World().ContentFolder() / "Timelines" / timeline).Play();
        auto* c = SceneObject::FindByName("Player")->GetComponent<T>();
        Run r;
        platform::quests::MessageSystem::AddListener(this, "MegaLeap", "", [&r](const auto&) { ++r.leaps; });
        r.start = c->Object().Position();
        r.startY = r.start.y;
        bool wasUnder = false;
        while (Time::GameTimeAsDouble() < seconds) {
            World().Step();
            const float y = c->Object().Position().y;
            const double t = Time::GameTimeAsDouble();
            r.states.insert(c->OnAnm.Name());
            r.lowestY = std::min(r.lowestY, y);
            r.highestY = std::max(r.highestY, y);
            r.highestAboveWater = std::max(r.highestAboveWater, y - c->waterY);
            if (c->IsInWater) wasUnder = true;
            if (wasUnder && c->IsOnWater && r.surfacedAt < 0 && t > 3.0) r.surfacedAt = t;
            if (wasUnder && !c->IsInWater && !c->IsOnWater && r.leftWaterAt < 0) r.leftWaterAt = t;
            r.lowestPitch = std::min(r.lowestPitch, c->pitch);
            r.highestPitch = std::max(r.highestPitch, c->pitch);
            if constexpr (std::is_same_v<T, MegaMove>) r.sprinted = r.sprinted || c->Sprint;
        }
        platform::quests::MessageSystem::RemoveAllListeners(this);
        r.end = c->Object().Position();
        r.endY = r.end.y;
        r.endInWater = c->IsInWater || c->IsOnWater;
        r.errors = Log::Count(LogLevel::Error);
        std::ostringstream out;
        out.precision(9);
        for (const SceneObject* o : World().ActiveScene().RootObjects()) {
            const Vector3 p = o->Position();
            const Quaternion q = o->Rotation();
            out << o->Name() << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << q.x << ' ' << q.y << ' ' << q.z
                << ' ' << q.w << '\n';
        }
        r.hash = std::hash<std::string>{}(out.str());
        return r;
    }

    static std::string Errors() {
        std::string out;
        for (const LogLine& l : Log::Lines())
            if (l.level == LogLevel::Error) out += l.text + "\n";
        return out;
    }
};

// Timeline (s): 0.5 stick ahead; 1.0-2.2 button 9 (dive) noses it down;
// 3.5-5.5 button 8 (climb) noses it up; 6.5 stick released.
TEST_F(SwimmerLakeTest, MosaSwimsAheadDivesAndClimbsBackToTheSurface) {
    const Run first = Play<MosaMove>("MosaLake", "MosaLake.jsonl", 10.0);
    EXPECT_EQ(first.errors, 0u) << Errors();
    EXPECT_EQ(first.states.count("Mosa|SwimFast"), 1u) << "the stick drives it at full speed";
    EXPECT_LT(first.lowestY, first.startY - 5.0f) << "it dived toward the lake's floor";
    EXPECT_GT(first.highestPitch, 45.0f) << "nosed down by the dive button";
    EXPECT_LT(first.lowestPitch, -45.0f) << "nosed up by the climb button";
    EXPECT_GT(first.surfacedAt, 4.0) << "it climbed back to the surface after the dive";
    EXPECT_GT(first.end.z - first.start.z, 30.0f) << "swimming ahead, north";
    EXPECT_TRUE(first.endInWater) << "and fell back into the lake";

    Restart();
    const Run second = Play<MosaMove>("MosaLake", "MosaLake.jsonl", 10.0);
    EXPECT_EQ(second.hash, first.hash) << "the same timeline gives the same final world";
}

// Timeline (s): 0.5-4.5 button 8 (climb) noses it up (20 degrees at most for its
// root); 2.0 button 10 pressed: a dash of 2 s.
TEST_F(SwimmerLakeTest, MegaDashesOutOfTheWaterAndItsLeapIsCountedOnce) {
    const Run first = Play<MegaMove>("MegaLake", "MegaLake.jsonl", 7.0);
    EXPECT_EQ(first.errors, 0u) << Errors();
    EXPECT_TRUE(first.sprinted);
    EXPECT_EQ(first.states.count("Mosa|SwimFastAtk"), 1u) << "the dash attacks at full speed";
    EXPECT_GT(first.leftWaterAt, 2.0) << "the dash carried it out of the water";
    EXPECT_GE(first.highestAboveWater, 10.0f) << "well above the water line";
    EXPECT_EQ(first.leaps, 1) << "the leap's quest message once for the dash";

    Restart();
    const Run second = Play<MegaMove>("MegaLake", "MegaLake.jsonl", 7.0);
    EXPECT_EQ(second.leaps, 1);
    EXPECT_EQ(second.hash, first.hash) << "the same timeline gives the same final world";
}

} // namespace

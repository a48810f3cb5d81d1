#pragma once

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/creature/core/CoreScene.h"
#include "tests/game/creature/core/SceneRunRecord.h"

#include <cstddef>
#include <set>
#include <string>
#include <utility>

namespace primeval::testing {

// What every player scene run records: the player's states, the warnings and
// errors logged, and the final world and saved keys hashed (SceneRunHash).
struct TimelineSceneRun {
    std::set<std::string> states;
    std::size_t warnings = 0, errors = 0;
    std::size_t hash = 0;
};

// A player scene on the core meadow with the test content of one folder
// (tests/content/game/<folder>) over it, driven by a committed input timeline.
class TimelineSceneTest : public CoreSceneTest {
protected:
    explicit TimelineSceneTest(std::string folder) : folder_(std::move(folder)) {}

    void Configure(engine::WorldSettings& s) override {
        CoreSceneTest::Configure(s);
        AddSceneContent(s, folder_);
    }

    // Loads `scene`, starts Timelines/<timeline> and returns the object "Player"'s T.
    template <class T>
    T& StartScene(const std::string& scene, const std::string& timeline) {
        World().Scenes().LoadNow(scene);
        engine::InputTimeline::Load(World().ContentFolder() / "Timelines" / timeline).Play();
        return engine::Require(engine::SceneObject::FindByName("Player")->GetComponent<T>(), "Player");
    }

    // Steps the world until `seconds` of game time, recording the player's
    // state and calling `watch(t)` with the game time after each step, then
    // fills the run's counts and hash.
    template <class T, class Watch>
    void RunScene(T& player, double seconds, TimelineSceneRun& run, Watch&& watch) {
        while (engine::Time::GameTimeAsDouble() < seconds) {
            World().Step();
            run.states.insert(player.OnAnm.Name());
            watch(engine::Time::GameTimeAsDouble());
        }
        run.warnings = engine::Log::Count(engine::LogLevel::Warning);
        run.errors = engine::Log::Count(engine::LogLevel::Error);
        run.hash = SceneRunHash(World());
    }

    // The states of a run, for a failure message.
    static std::string States(const TimelineSceneRun& r) {
        std::string out;
        for (const std::string& s : r.states) out += s + " ";
        return out;
    }

private:
    std::string folder_;
};

} // namespace primeval::testing

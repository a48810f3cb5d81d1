#pragma once

#include "game/creature/wild/WildDefinition.h"
#include "game/creature/wild/WildCreature.h"
#include "tests/support/WorldTest.h"

#include <filesystem>
#include <string>

namespace primeval::testing {

// A small rig and graph for a wild species, made from its definition, for the
// unit tests of the wild step: the template "Dinos/Fixture<code>" (its rig
// named by the state prefix with every bone field under the withers, the
// head, jaw and head-position marker, legs down to the toes its foot plan
// reads, a mesh, voice and body sources and a clip asset per clip field) and
// the graph "Animators/Fixture<code>" holding every state the species' rows
// name, without transitions (tests play the state they need).
void WriteWildFixture(const std::filesystem::path& content, const wild::SpeciesDef& def);

// A world on the core's meadow (CoreSceneTest's content) with the fixtures of
// every defined wild species written beside it. One World().Step() is one
// physics step.
class WildSceneTest : public WorldTest {
protected:
    void Configure(engine::WorldSettings& s) override;
    void SetUp() override;

    // The fixture of species `code` standing on the meadow at (x, z) turned
    // `yaw` about y, enabled; on the ground and at speed 1, so a push of force
    // f with the ground drag is an acceleration of f.
    WildSpecies* Place(const std::string& code, float x = 128.0f, float z = 100.0f, float yaw = 0.0f);
    float GroundHeight(float x, float z) const;

    // What one dispatch of `state` (without the prefix) at normalised time
    // `nt` with the animator's "Move" at `move` did: the pushes handed to the
    // body, the flags, the vertical speed afterwards and the clips played. The
    // frame clock stands on the slot of `nt`, not yet sounded; the per-step
    // flags start cleared as the step leaves them.
    struct Outcome {
        engine::Vector3 acceleration, velocityChange;
        bool attack = false, reset = false, constrained = false, jump = false, dead = false;
        float verticalSpeed = 0.0f;
        std::vector<std::string> clips;
    };
    static Outcome DispatchIn(WildSpecies& c, const std::string& state, float nt, int move = 0);

    // A row of a dispatch table: the species in `state` at `nt` with "Move"
    // `move`, its vertical speed `vy0` and OnJump `jump0` before; what it must
    // hand the body and set. The creature faces +z and its captured heading is
    // +x, so a push along the heading shows on x. `clips` lists the clips
    // played, each as its alternatives joined by '|'.
public:
    struct DispatchCase {
        const char* species;
        const char* state;
        float nt;
        int move;
        engine::Vector3 acceleration;
        engine::Vector3 velocityChange = engine::Vector3::Zero();
        bool attack = false, reset = false, constrained = false;
        bool jump0 = false, jump = false;
        float vy0 = -5.0f, vy = -5.0f;
        std::vector<std::string> clips = {};
    };
protected:
    // Places the species, runs the case's dispatch and checks it.
    void CheckDispatch(const DispatchCase& k);
    static void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const std::string& what);
};

// Dispatch cases with no lift, jump or vertical speed change: a push and the
// clips played, and the same with the step flags.
WildSceneTest::DispatchCase Plays(const char* species, const char* state, float nt, engine::Vector3 push,
                                  std::vector<std::string> clips = {});
WildSceneTest::DispatchCase Flags(const char* species, const char* state, float nt, engine::Vector3 push, bool attack,
                                  bool reset, bool constrained, std::vector<std::string> clips = {});

// The normalised time of frame slot n in the first loop.
constexpr float Slot(int n) {
    return static_cast<float>(n) / 15.0f;
}

} // namespace primeval::testing

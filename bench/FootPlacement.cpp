// Foot placement after animation for a herd: each frame every creature's rig
// goes back to its animated pose and its plan bends the limbs and measures the
// ground errors. Reported per frame of the whole herd.
#include "bench/ErrorWatch.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;

namespace {

// A limb of three bones with a bent knee and two markers below the end bone
// (the toe and the sole below it), hung from `parent`.
struct Limb {
    Creature::Bone upper, middle, end;
};

SceneObject* MakeBone(const char* name, SceneObject* parent, const Vector3& local) {
    SceneObject* bone = SceneObject::Create(name);
    bone->SetParent(parent, false);
    bone->SetLocalPosition(local);
    return bone;
}

Limb MakeLimb(SceneObject* spine, float x, float z) {
    SceneObject* upper = MakeBone("Upper", spine, {x, 0, z});
    SceneObject* middle = MakeBone("Middle", upper, {0, -0.8f, 0.3f});
    SceneObject* end = MakeBone("End", middle, {0, -0.8f, -0.3f});
    SceneObject* toe = MakeBone("Toe", end, {0, -0.2f, 0});
    MakeBone("Sole", toe, {0, -0.2f, 0});
    MakeBone("ToeIn", toe, {0.1f, -0.1f, 0.3f});
    MakeBone("ToeOut", toe, {-0.1f, -0.1f, 0.3f});
    return {upper, middle, end};
}

// One creature: an inactive root (no enable work) with the record and its rig.
struct Herd {
    struct Member {
        Creature* creature;
        std::vector<SceneObject*> bones;
        Limb limbs[4];
    };
    std::vector<Member> members;

    explicit Herd(int count) {
        for (int i = 0; i < count; ++i) {
            SceneObject* root = SceneObject::Create("Creature");
            root->SetActive(false);
            root->SetPosition({static_cast<float>(i % 20) * 5.0f, 0, static_cast<float>(i / 20) * 5.0f});
            Member m{root->AddComponent<Creature>(), {}, {}};
            SceneObject* spine = MakeBone("Spine", MakeBone("Rig", root, {}), {0, 2, 0});
            m.limbs[0] = MakeLimb(spine, 0.4f, 1);
            m.limbs[1] = MakeLimb(spine, -0.4f, 1);
            m.limbs[2] = MakeLimb(spine, 0.4f, -1);
            m.limbs[3] = MakeLimb(spine, -0.4f, -1);
            for (Limb& l : m.limbs) {
                for (SceneObject* b : {l.upper.Get(), l.middle.Get(), l.end.Get()}) m.bones.push_back(b);
                for (SceneObject* c : l.end->Children()) m.bones.push_back(c);
            }
            Creature& c = *m.creature;
            c.IsOnGround = true;
            c.FR1 = c.FL1 = c.BR1 = c.BL1 = -12.0f;
            c.FR2 = c.FL2 = c.BR2 = c.BL2 = 4.0f;
            c.FR3 = c.FL3 = c.BR3 = c.BL3 = -3.0f;
            for (Vector3* hit : {&c.FR_HIT, &c.FL_HIT, &c.BR_HIT, &c.BL_HIT}) *hit = root->Position();
            members.push_back(std::move(m));
        }
    }
    // What the animation does each frame: every bone the plans turn starts afresh.
    void Animate() {
        for (Member& m : members)
            for (SceneObject* b : m.bones) b->SetLocalRotation(Quaternion::Identity());
    }
};

// One frame of the herd: the animated pose, then `place` on every member.
template <class Place>
void HerdFrames(benchmark::State& state, Place&& place) {
    Log::SetEchoLevel(LogLevel::Error);
    World world;
    Herd herd(static_cast<int>(state.range(0)));
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) {
        herd.Animate();
        for (Herd::Member& m : herd.members) place(*m.creature, m.limbs);
    }
    errors.Check(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Quad(benchmark::State& state) {
    HerdFrames(state, [](Creature& c, const Limb* l) {
        c.Quad(l[2].upper, l[2].middle, l[2].end, l[3].upper, l[3].middle, l[3].end, l[0].upper, l[0].middle,
               l[0].end, l[1].upper, l[1].middle, l[1].end, -0.2f);
    });
}
BENCHMARK(BM_Quad)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LgBiped(benchmark::State& state) {
    HerdFrames(state, [](Creature& c, const Limb* l) {
        c.LgBiped(l[2].upper, l[2].middle, l[2].end, l[3].upper, l[3].middle, l[3].end);
    });
}
BENCHMARK(BM_LgBiped)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// One frame of the game loop at 50 frames a second (so one physics step a
// frame) with N active creatures of the core's test species standing on the
// test meadow: each runs its status update, decision, medium step, state
// dispatch and posing in the physics step, the physics simulates their bodies,
// and after animation each senses the ground under it. The scene's realtime
// switch keeps every creature active wherever the camera looks. The second
// argument 1 puts the herd under the AI (goal choice, scans on each creature's
// 102nd step, behaviour execution); 0 leaves it to the (absent) player's input.
// The third argument adds the player's creature among them under a held stick,
// with the free-look rig following it: 1 the player-driven TrooMove walking, 2
// the player-driven PteraMove flying 40 above the meadow, 3 the player-driven
// MosaMove swimming 5 under the surface in the middle of the lake, 4 the
// player-driven DiloMove walking. The herds of 400 and 600 show where the
// cost per creature stops being flat: it holds while every creature's state
// (scene objects, components, physics records, Bullet's bodies, shapes and
// manifolds, all touched every frame) fits the shared cache.
//
// Counters: the creatures, the time per creature, the heap the creatures take,
// per creature (everything allocated from before the first is placed to after
// each has started), and the time inside Bullet's own step: per frame
// (bullet_ms) and as a share of the frame (bullet_share).
#include "bench/ErrorWatch.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/terrain/Terrain.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/creature/wild/WildRoster.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "platform/controls/Controls.h"
#include "tests/game/creature/core/CoreContent.h"
#include "tests/game/creature/core/TestBiped.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 0.02; // 50 frames a second
// The herd stands in rows 5 apart over the dry part of the meadow (the lake
// lies to the north-east, beyond z 150).
constexpr float kSpacing = 5.0f;
constexpr int kPerRow = 40;
constexpr float kFirstX = 20.0f;
constexpr float kFirstZ = 15.0f;

// This thread's processor time, as the physics counts Bullet's.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Where a member of a mixed herd goes: the grid on the meadow, the same point
// high in the air, or the lake.
enum class Spot { Grid, Air, Lake };
struct Member {
    std::string path, name;
    Spot spot = Spot::Grid;
};

// The lake of the meadow: centre, and the radius within which its floor lies
// 10 below the water at 55; swimmers are placed 5 under the surface on a grid
// 4 apart within it.
constexpr float kLakeX = 192.0f, kLakeZ = 192.0f, kLakeRadius = 22.0f, kSwimHeight = 50.0f;
constexpr float kLakeSpacing = 4.0f;
constexpr float kAirHeight = 15.0f;

Vector3 LakeSpot(int n) {
    int found = 0;
    for (float z = kLakeZ - kLakeRadius; z <= kLakeZ + kLakeRadius; z += kLakeSpacing)
        for (float x = kLakeX - kLakeRadius; x <= kLakeX + kLakeRadius; x += kLakeSpacing) {
            if ((x - kLakeX) * (x - kLakeX) + (z - kLakeZ) * (z - kLakeZ) > kLakeRadius * kLakeRadius) continue;
            if (found++ == n) return {x, kSwimHeight, z};
        }
    // More swimmers than spots: the later ones share the lake's middle, stacked a little.
    return {kLakeX, kSwimHeight - 0.5f * static_cast<float>(n % 8), kLakeZ};
}

// One measured frame. Kept out of line so that a profiler can count the
// measured frames alone (callgrind's --toggle-collect names it), apart from the
// start-up frames before them.
[[gnu::noinline]] void MeasuredFrame(World& world) {
    world.Step();
}

// Runs the benchmark's frames on the meadow with `count` creatures standing in
// rows `spacing` apart, `perRow` to a row: creature i is `make(i)`'s template
// (named as it says, and placed where it says: on its grid point, above it or
// in the lake), placed turned (37 i) degrees, its AI switched by `ai`; with
// `player` (not 0), the player's creature among them (see the top).
template <class Make>
void RunHerd(benchmark::State& state, int count, bool ai, int player, float spacing, int perRow, Make&& make) {
    Log::SetEchoLevel(LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "primeval-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path temp = pattern;
    {
        WorldSettings settings;
        settings.dataFolder = temp / "data";
        settings.contentFolder = primeval::testing::CoreContentFolder(temp);
        settings.frameTime = kFrame;
        World world(settings);
        world.Scenes().LoadNow("Meadow");
        Camera::Main()->Object().GetComponent<Manager>()->RealtimeGame = true;
        // The herd is the one placed here: the meadow's spawner, which would top it up with wild
        // creatures, goes before it starts.
        if (SpawnManager* spawner = FindObjectOfType<SpawnManager>()) DestroyImmediate(spawner);
        const Terrain& terrain = *Terrain::ActiveTerrain();
        world.Step();

        const std::size_t heapBefore = HeapInUse();
        int grid = 0, lake = 0;
        for (int i = 0; i < count; ++i) {
            const Member m = make(i);
            Vector3 at;
            if (m.spot == Spot::Lake) {
                at = LakeSpot(lake++);
            } else {
                const float x = kFirstX + spacing * static_cast<float>(grid % perRow);
                const float z = kFirstZ + spacing * static_cast<float>(grid / perRow);
                ++grid;
                at = Vector3(x, terrain.SampleHeight(Vector3(x, 0, z)) + terrain.GetPosition().y, z);
                if (m.spot == Spot::Air) at.y += kAirHeight;
            }
            auto tmpl = Resources::Load<Template>(m.path);
            SceneObject* o = Instantiate(*tmpl, at, Quaternion::Euler(0, static_cast<float>((i * 37) % 360), 0));
            o->SetName(m.name);
            o->GetComponent<Creature>()->UseAI = ai;
        }
        if (player != 0) {
            const bool flyer = player == 2, swimmer = player == 3;
            const float above = flyer ? 40.0f : 0.0f;
            const Vector3 at =
                swimmer ? Vector3(kLakeX, kSwimHeight, kLakeZ)
                        : Vector3(128, terrain.SampleHeight(Vector3(128, 0, 120)) + terrain.GetPosition().y + above, 120);
            static const char* const kPlayers[] = {"Dinos/Players/Troo", "Dinos/Players/Ptera", "Dinos/Players/Mosa",
                                                   "Dinos/Players/Dilo"};
            SceneObject* p = Instantiate(*Resources::Load<Template>(kPlayers[player - 1]), at, Quaternion::Identity());
            p->SetName("Player");
            auto* rig = SceneObject::Create("FreeLook")->AddComponent<platform::camera_rig::FreeLookRig>();
            rig->follow = p;
            rig->lookAt = p;
            // A slow walk (or a flight pushed far) that turns: the body follows the
            // orbiting camera round in a circle.
            platform::controls::Controls::Current().SetStick(flyer ? Vector2(0.3f, 1.0f) : Vector2(0.3f, 0.4f));
        }
        for (int i = 0; i < 10; ++i) world.Step(); // every creature starts and settles
        const std::size_t heapAfter = HeapInUse();

        const primeval::bench::ErrorWatch errors;
        const double bulletBefore = PhysicsWorld::Current().SimulationSeconds();
        const double start = ThreadSeconds();
        for (auto _ : state) MeasuredFrame(world);
        const double frames = ThreadSeconds() - start;
        const double bullet = PhysicsWorld::Current().SimulationSeconds() - bulletBefore;
        errors.Check(state);
        state.counters["bullet_ms"] = 1000.0 * bullet / static_cast<double>(state.iterations());
        state.counters["bullet_share"] = frames > 0 ? bullet / frames : 0.0;
        state.SetItemsProcessed(state.iterations() * count);
        state.counters["creatures"] = count;
        state.counters["per_creature"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * count,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["heap_bytes_per_creature"] =
            static_cast<double>(heapAfter - heapBefore) / static_cast<double>(count);
    }
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
}

void BM_CreatureStep(benchmark::State& state) {
    RunHerd(state, static_cast<int>(state.range(0)), state.range(1) != 0, static_cast<int>(state.range(2)), kSpacing,
            kPerRow, [](int i) { return Member{"Dinos/Test", "Test " + std::to_string(i)}; });
}

// The same frame with N wild bipeds of the game's own content mixed over the
// fourteen biped classes (Dinos/<Code>), under the AI with foot placement:
// each runs its species' state dispatch, bends and foot plan. The figure sits
// beside the test species' 200-creature case of the same run. The large
// bipeds need more room: rows 8 apart.
void BM_WildBipedStep(benchmark::State& state) {
    static const char* const kBipeds[] = {"Troo", "Comp", "Galli", "Dryo", "Dilo", "Ovi",  "Rap",
                                          "Carn", "Spino_NoSwim", "Gigano", "Rex", "Bary", "Pachy", "Spino"};
    RunHerd(state, static_cast<int>(state.range(0)), true, 0, 8.0f, 25, [](int i) {
        const std::string code = kBipeds[i % std::size(kBipeds)];
        return Member{"Dinos/" + code, code + " " + std::to_string(i)};
    });
}
BENCHMARK(BM_WildBipedStep)->Arg(200)->Unit(benchmark::kMillisecond);

// The wild classes of the given families, in roster order.
std::vector<const char*> WildCodes(const std::vector<wild::Family>& families) {
    std::vector<const char*> codes;
    for (const wild::RosterEntry& e : wild::Roster())
        if (std::find(families.begin(), families.end(), e.definition().family) != families.end())
            codes.push_back(e.code);
    return codes;
}

bool Swims(wild::Family f) {
    return f == wild::Family::FishSwimmer || f == wild::Family::ReptileSwimmer ||
           f == wild::Family::TentacledSwimmer;
}

// A herd mixed over `codes` in turn: swimmers in the lake, every other flyer
// (by its turn among the flyers) high above its grid point, the rest on the meadow.
template <class Codes>
Member MixedMember(const Codes& codes, int i) {
    const char* code = codes[static_cast<std::size_t>(i) % codes.size()];
    const wild::Family family = wild::FindDefinition(code)->family;
    Member m{std::string("Dinos/") + code, std::string(code) + " " + std::to_string(i)};
    if (Swims(family)) m.spot = Spot::Lake;
    if (family == wild::Family::Flyer && (i / static_cast<int>(codes.size())) % 2 == 0) m.spot = Spot::Air;
    return m;
}

// The same frame mixed over the land and air classes: the bipeds, the
// quadrupeds, the sauropods and the flyers (half of them airborne).
void BM_WildLandAndAirStep(benchmark::State& state) {
    using F = wild::Family;
    static const std::vector<const char*> codes =
        WildCodes({F::SmallBiped, F::LargeBiped, F::TailSwipeQuadruped, F::ChargingQuadruped,
                   F::SprawlingQuadruped, F::RearingQuadruped, F::Sauropod, F::Flyer});
    RunHerd(state, static_cast<int>(state.range(0)), true, 0, 8.0f, 25,
            [](int i) { return MixedMember(codes, i); });
}
BENCHMARK(BM_WildLandAndAirStep)->Arg(200)->Unit(benchmark::kMillisecond);

// Mixed over all 44 wild classes, the swimmers in the lake.
void BM_WildAllClassesStep(benchmark::State& state) {
    static std::vector<const char*> codes;
    if (codes.empty())
        for (const wild::RosterEntry& e : wild::Roster()) codes.push_back(e.code);
    RunHerd(state, static_cast<int>(state.range(0)), true, 0, 8.0f, 25,
            [](int i) { return MixedMember(codes, i); });
}
BENCHMARK(BM_WildAllClassesStep)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CreatureStep)
    ->Args({200, 0, 0})
    ->Args({400, 0, 0})
    ->Args({600, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({200, 1, 0})
    ->Args({200, 1, 1})
    ->Args({200, 1, 2})
    ->Args({200, 1, 3})
    ->Args({200, 1, 4})
    ->Args({1000, 1, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

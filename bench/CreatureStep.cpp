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
#include "engine/physics/Collider.h"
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
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <map>
#include <nlohmann/json.hpp>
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

// The lake of the meadow: its centre; its floor lies at 45, 10 below the water
// at 55, out to `floor` from the centre (25.6 in the meadow as it ships), and
// then rises 15 over the next 15.4. The swimmers stand in layers 2.5 apart from
// 3 under the surface down to 2 over the floor, each over the part of the lake
// where the floor is at least 1.5 below it; the player's swimmer 5 under the
// surface in the middle.
constexpr float kLakeX = 192.0f, kLakeZ = 192.0f, kLakeShore = 15.36f, kMeadowSide = 256.0f;
constexpr float kSwimHeight = 52.0f, kLowestSwim = 47.0f, kSwimLayer = 2.5f, kPlayerSwimHeight = 50.0f;
float SwimHeight(int layer) {
    return kSwimHeight - kSwimLayer * static_cast<float>(layer);
}
float LakeRadius(float floor, int layer) {
    const float y = SwimHeight(layer);
    if (y < kLowestSwim) return 0.0f;
    return floor + kLakeShore * (y - 1.5f - 45.0f) / 15.0f;
}
constexpr float kAirHeight = 15.0f;

// The ground the herd stands on: x 10 to 246 and z from 10 to 10 short of the lake's shore.
constexpr float kMeadowX0 = 10.0f, kMeadowX1 = 246.0f, kMeadowZ0 = 10.0f;
float MeadowZ1(float lakeFloor) {
    return kLakeZ - lakeFloor - kLakeShore - 10.0f;
}

// The radius, about its root, of a creature's solid colliders seen from above
// (each taken as the sphere round its shape).
float Reach(const SceneObject& creature) {
    const Vector3 root = creature.Position();
    float reach = 0.0f;
    for (const Collider* c : creature.GetComponentsInChildren<Collider>(true)) {
        const ColliderShape s = c->Shape();
        if (c->IsTrigger() || s.kind == ColliderShape::Heightfield) continue;
        const Vector3 scale = c->Object().LossyScale();
        const float radius = s.kind == ColliderShape::Box       ? 0.5f * Vector3::Scale(s.size, scale).Magnitude()
                             : s.kind == ColliderShape::Sphere ? s.radius * scale.x
                                                               : 0.5f * s.height * scale.x;
        const Vector3 at = c->Object().TransformPoint(s.center) - root;
        reach = std::max(reach, std::sqrt(at.x * at.x + at.z * at.z) + radius);
    }
    return reach;
}

// Square cells laid out in rows, row after row, each row as deep as its
// largest cell: over a rectangle, or over a disc whose radius each further
// layer (below the last, for the lake) gives anew.
class Packer {
public:
    // The rectangle x0..x1, z0..z1.
    Packer(float x0, float x1, float z0, float z1) : x0_(x0), x1_(x1), z0_(z0), z1_(z1) { Restart(); }
    // The disc about (x, z) whose radius for layer n is radius(n) (0 when there is none).
    template <class Radius>
    Packer(float x, float z, Radius radius) : cx_(x), cz_(z), radius_(radius) {
        Restart();
    }
    // The centre of the next cell of the side, and its layer; false when no layer has room.
    bool Next(float side, Vector2& centre, int& layer) {
        for (;;) {
            if (z_ + side > Bottom()) {
                // This layer is full: the next one, when a disc gives one.
                ++layer_;
                if (!radius_ || Radius() <= 0.0f) return false;
                Restart();
                continue;
            }
            const auto [left, right] = Span(z_, z_ + side);
            x_ = std::max(x_, left);
            if (x_ + side <= right) break;
            // No room left in this row: the next row (a metre on, past a band too narrow for it).
            z_ += rowDepth_ > 0 ? rowDepth_ : 1.0f;
            rowDepth_ = 0;
            x_ = -1e30f;
        }
        centre = Vector2(x_ + 0.5f * side, z_ + 0.5f * side);
        layer = layer_;
        x_ += side;
        rowDepth_ = std::max(rowDepth_, side);
        return true;
    }

private:
    float Radius() const { return radius_ ? radius_(layer_) : 0.0f; }
    // The x range the band za..zb may use (empty past the disc).
    std::pair<float, float> Span(float za, float zb) const {
        if (!radius_) return {x0_, x1_};
        const float r = Radius(), d = std::max(std::fabs(za - cz_), std::fabs(zb - cz_));
        if (d >= r) return {0.0f, 0.0f};
        const float half = std::sqrt(r * r - d * d);
        return {cx_ - half, cx_ + half};
    }
    float Bottom() const { return radius_ ? cz_ + Radius() : z1_; }
    void Restart() {
        z_ = radius_ ? cz_ - Radius() : z0_;
        x_ = -1e30f;
        rowDepth_ = 0;
    }

    float x0_ = 0, x1_ = 0, z0_ = 0, z1_ = 0;
    float cx_ = 0, cz_ = 0;
    std::function<float(int)> radius_;
    float x_ = 0, z_ = 0, rowDepth_ = 0;
    int layer_ = 0;
};

// With PRIMEVAL_BENCH_FRAMES=N in the environment, every case measures
// exactly N frames (for a profiler's counts, which compare only over the same
// frames); otherwise Google Benchmark chooses.
void FixedFrames(benchmark::internal::Benchmark* b) {
    if (const char* frames = std::getenv("PRIMEVAL_BENCH_FRAMES"); frames && std::atoi(frames) > 0)
        b->Iterations(std::atoi(frames));
}

// One measured frame. Kept out of line so that a profiler can count the
// measured frames alone (callgrind's --toggle-collect names it), apart from the
// start-up frames before them.
[[gnu::noinline]] void MeasuredFrame(World& world) {
    world.Step();
}

// How a herd stands: in rows `spacing` apart, `perRow` to a row (the test
// species), or, with `spacing` 0, each creature in a square cell of its own
// width (twice its reach) and the test species' clearance, packed in rows over
// the meadow (swimmers over the lake's floor, a layer 2.5 lower when one is
// full), the largest first, so that none starts within another's reach and
// each has the room the test species has.
struct Layout {
    float spacing = 0;
    int perRow = 0;
    float lakeFloor = 25.6f; // the lake's floor radius: larger than the meadow's makes room for more swimmers
};
constexpr Layout kTestRows{kSpacing, kPerRow};
constexpr Layout kPacked{};
// The meadow with its lake twice as wide: room for the 52 swimmers of the 14 swimming classes.
constexpr Layout kPackedWideLake{0, 0, 51.2f};

// The meadow's ground as it ships, but for the lake's floor radius.
void WidenLake(const std::filesystem::path& content, float floor) {
    const std::filesystem::path file = content / "Terrain" / "Meadow.json";
    nlohmann::json terrain = nlohmann::json::parse(std::ifstream(file));
    terrain["generator"]["lakes"][0]["radius"] = floor / kMeadowSide;
    std::filesystem::remove(file);
    std::ofstream(file) << terrain.dump(2);
}

// Runs the benchmark's frames on the meadow with `count` creatures standing as
// `layout` says: creature i is `make(i)`'s template (named as it says, and
// placed where it says: on the ground, above it or in the lake), placed turned
// (37 i) degrees, its AI switched by `ai`; with `player` (not 0), the player's
// creature among them (see the top).
template <class Make>
void RunHerd(benchmark::State& state, int count, bool ai, int player, Layout layout, Make&& make) {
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
        if (layout.lakeFloor != kPacked.lakeFloor) WidenLake(settings.contentFolder, layout.lakeFloor);
        settings.frameTime = kFrame;
        World world(settings);
        world.Scenes().LoadNow("Meadow");
        Camera::Main()->Object().GetComponent<Manager>()->RealtimeGame = true;
        // The herd is the one placed here: the meadow's spawner, which would top it up with wild
        // creatures, goes before it starts.
        if (SpawnManager* spawner = FindObjectOfType<SpawnManager>()) DestroyImmediate(spawner);
        const Terrain& terrain = *Terrain::ActiveTerrain();
        world.Step();

        // Each template's reach, read from the template itself (nothing is placed for it).
        std::map<std::string, float> reaches;
        auto reachOf = [&](const std::string& path) {
            auto [it, added] = reaches.try_emplace(path, 0.0f);
            if (added) it->second = Reach(*Resources::Load<Template>(path)->Root());
            return it->second;
        };
        // The test species' clearance: what its 5 m rows leave between two of its reaches.
        const float clearance = kSpacing - 2.0f * reachOf("Dinos/Test");
        std::vector<Member> members;
        for (int i = 0; i < count; ++i) {
            members.push_back(make(i));
            reachOf(members.back().path);
        }
        const std::size_t heapBefore = HeapInUse();
        // Where each member stands: on its grid point, or in its packed cell, the largest
        // packed first (the members still come in their own order).
        std::vector<Vector3> spots(static_cast<std::size_t>(count));
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
        auto side = [&](int i) { return 2.0f * reachOf(members[static_cast<std::size_t>(i)].path) + clearance; };
        if (layout.spacing <= 0) std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return side(a) > side(b); });
        Packer meadow(kMeadowX0, kMeadowX1, kMeadowZ0, MeadowZ1(layout.lakeFloor));
        Packer lake(kLakeX, kLakeZ, [&](int layer) { return LakeRadius(layout.lakeFloor, layer); });
        for (int i : order) {
            const Member& m = members[static_cast<std::size_t>(i)];
            Vector2 cell;
            int cellLayer = 0;
            if (layout.spacing > 0) {
                cell = Vector2(kFirstX + layout.spacing * static_cast<float>(i % layout.perRow),
                               kFirstZ + layout.spacing * static_cast<float>(i / layout.perRow));
            } else if (!(m.spot == Spot::Lake ? lake : meadow).Next(side(i), cell, cellLayer) ||
                       (m.spot != Spot::Lake && cellLayer > 0)) {
                state.SkipWithError(m.spot == Spot::Lake ? "the swimmers do not fit the lake"
                                                         : "the herd does not fit the meadow");
                return;
            }
            Vector3& at = spots[static_cast<std::size_t>(i)];
            at = Vector3(cell.x, 0, cell.y);
            if (m.spot == Spot::Lake)
                at.y = SwimHeight(cellLayer);
            else
                at.y = terrain.SampleHeight(at) + terrain.GetPosition().y + (m.spot == Spot::Air ? kAirHeight : 0.0f);
        }
        for (int i = 0; i < count; ++i) {
            const Member& m = members[static_cast<std::size_t>(i)];
            auto tmpl = Resources::Load<Template>(m.path);
            SceneObject* o = Instantiate(*tmpl, spots[static_cast<std::size_t>(i)],
                                         Quaternion::Euler(0, static_cast<float>((i * 37) % 360), 0));
            o->SetName(m.name);
            o->GetComponent<Creature>()->UseAI = ai;
        }
        if (player != 0) {
            const bool flyer = player == 2, swimmer = player == 3;
            const float above = flyer ? 40.0f : 0.0f;
            const Vector3 at =
                swimmer ? Vector3(kLakeX, kPlayerSwimHeight, kLakeZ)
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
    RunHerd(state, static_cast<int>(state.range(0)), state.range(1) != 0, static_cast<int>(state.range(2)), kTestRows,
            [](int i) { return Member{"Dinos/Test", "Test " + std::to_string(i)}; });
}

// The same frame with N wild bipeds of the game's own content mixed over the
// fourteen biped classes (Dinos/<Code>), under the AI with foot placement:
// each runs its species' state dispatch, bends and foot plan. The figure sits
// beside the test species' 200-creature case of the same run. Each stands in
// a cell of its own size (see Layout).
void BM_WildBipedStep(benchmark::State& state) {
    static const char* const kBipeds[] = {"Troo", "Comp", "Galli", "Dryo", "Dilo", "Ovi",  "Rap",
                                          "Carn", "Spino_NoSwim", "Gigano", "Rex", "Bary", "Pachy", "Spino"};
    RunHerd(state, static_cast<int>(state.range(0)), true, 0, kPacked, [](int i) {
        const std::string code = kBipeds[i % std::size(kBipeds)];
        return Member{"Dinos/" + code, code + " " + std::to_string(i)};
    });
}
BENCHMARK(BM_WildBipedStep)->Arg(200)->Unit(benchmark::kMillisecond)->Apply(FixedFrames);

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
    RunHerd(state, static_cast<int>(state.range(0)), true, 0, kPacked, [](int i) { return MixedMember(codes, i); });
}
BENCHMARK(BM_WildLandAndAirStep)->Arg(200)->Unit(benchmark::kMillisecond)->Apply(FixedFrames);

// Mixed over all 44 wild classes, the swimmers in the lake.
void BM_WildAllClassesStep(benchmark::State& state) {
    static std::vector<const char*> codes;
    if (codes.empty())
        for (const wild::RosterEntry& e : wild::Roster()) codes.push_back(e.code);
    RunHerd(state, static_cast<int>(state.range(0)), true, 0, kPackedWideLake, [](int i) { return MixedMember(codes, i); });
}
BENCHMARK(BM_WildAllClassesStep)->Arg(200)->Unit(benchmark::kMillisecond)->Apply(FixedFrames);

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
    ->Unit(benchmark::kMillisecond)
    ->Apply(FixedFrames);

} // namespace

BENCHMARK_MAIN();

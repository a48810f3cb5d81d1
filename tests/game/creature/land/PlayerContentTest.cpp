// The shipped player templates: each loads as its class on its species' body,
// and every state its dispatch names is in its species' graph.
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "game/creature/air/FlyerMoves.h"
#include "game/creature/land/LargeBipedMoves.h"
#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/PredatorBipedMoves.h"
#include "game/creature/land/RunAttackerMoves.h"
#include "game/creature/land/QuadrupedMoves.h"
#include "game/creature/land/SauropodMove.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "game/creature/land/SprawlerMove.h"
#include "game/creature/water/AmphibiousMoves.h"
#include "game/creature/water/SwimmerMoves.h"
#include "game/player/Player.h"
#include "game/services/audio/AudioArea.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Adds nothing to the core scene fixture, which supplies the world, its ground heights and the
// manager.
class PlayerContentTest : public primeval::testing::CoreSceneTest {};

// One player template and what it must turn out to be; both tests below walk the same table.
struct Entry {
    const char* templatePath;
    // A function pointer, so building the table calls no Definition; each test calls it when it
    // reaches the entry.
    const PlayerSpecies& (*definition)();
    // Not unique to an entry, as several players can share one body.
    const char* specie; // the rig's first child
};

// A new player template needs a row here to be covered by both tests. The third column names the
// body, which can differ from the template's own name: Gigano stands on "Rex", Dryo on "Galli",
// Olorotitan on "Para" and Mega on "Mosa", while Spino and Spino_NoSwim share "Spino".
const Entry kEntries[] = {
    {"Dinos/Players/Troo", &TrooMove::Definition, "Troo"},     {"Dinos/Players/Comp", &CompMove::Definition, "Comp"},
    {"Dinos/Players/Galli", &GalliMove::Definition, "Galli"},  {"Dinos/Players/Rex", &RexMove::Definition, "Rex"},
    {"Dinos/Players/Gigano", &GiganoMove::Definition, "Rex"},  {"Dinos/Players/Para", &ParaMove::Definition, "Para"},
    {"Dinos/Players/Igua", &IguaMove::Definition, "Igua"},     {"Dinos/Players/Kent", &KentMove::Definition, "Kent"},
    {"Dinos/Players/Anky", &AnkyMove::Definition, "Anky"},     {"Dinos/Players/Tric", &TricMove::Definition, "Tric"},
    {"Dinos/Players/Brach", &BrachMove::Definition, "Brach"},
    {"Dinos/Players/Carn", &CarnMove::Definition, "Carn"},     {"Dinos/Players/Bary", &BaryMove::Definition, "Bary"},
    {"Dinos/Players/Spino_NoSwim", &SpinoMove_NoSwim::Definition, "Spino"},
    {"Dinos/Players/Rap", &RapMove::Definition, "Rap"},        {"Dinos/Players/Ovi", &OviMove::Definition, "Ovi"},
    {"Dinos/Players/Dilo", &DiloMove::Definition, "Dilo"},
    {"Dinos/Players/Olorotitan", &OlorotitanMove::Definition, "Para"},
    {"Dinos/Players/Oura", &OuraMove::Definition, "Oura"},
    {"Dinos/Players/Pachy", &PachyMove::Definition, "Pachy"},
    {"Dinos/Players/Dryo", &DryoMove::Definition, "Galli"},
    {"Dinos/Players/Styra", &StyraMove::Definition, "Styra"},  {"Dinos/Players/Proto", &ProtoMove::Definition, "Proto"},
    {"Dinos/Players/Steg", &StegMove::Definition, "Steg"},     {"Dinos/Players/Arge", &ArgeMove::Definition, "Arge"},
    {"Dinos/Players/Dime", &DimeMove::Definition, "Dime"},
    {"Dinos/Players/Spino", &SpinoMove::Definition, "Spino"},  {"Dinos/Players/Sarco", &SarcoMove::Definition, "Sarco"},
    {"Dinos/Players/Ptera", &PteraMove::Definition, "Ptera"},  {"Dinos/Players/Quet", &QuetMove::Definition, "Quet"},
    {"Dinos/Players/Dimo", &DimoMove::Definition, "Dimo"},
    {"Dinos/Players/Mosa", &MosaMove::Definition, "Mosa"},     {"Dinos/Players/Ichthy", &IchthyMove::Definition, "Ichthy"},
    {"Dinos/Players/Plesio", &PlesioMove::Definition, "Plesio"}, {"Dinos/Players/Dunk", &DunkMove::Definition, "Dunk"},
    {"Dinos/Players/Leed", &LeedMove::Definition, "Leed"},     {"Dinos/Players/Heli", &HeliMove::Definition, "Heli"},
    {"Dinos/Players/Mega", &MegaMove::Definition, "Mosa"},     {"Dinos/Players/Arche", &ArcheMove::Definition, "Arche"},
    {"Dinos/Players/Came", &CameMove::Definition, "Came"},
};

// Takes the templates one at a time: instantiate, check, step once, destroy. The EXPECT checks let
// the loop go on to the next template, but a failed ASSERT ends the whole test, so the entries
// after it go unchecked.
TEST_F(PlayerContentTest, EachPlayerTemplateIsItsClassOnItsSpeciesBodyWithThePlayerRecord) {
    float x = 60;
    for (const Entry& e : kEntries) {
        // The error count is cumulative, so it is noted before the load. Comparing against it
        // later charges this template with its own load, start and step errors and not with those
        // of earlier ones.
        const std::size_t errors = Log::Count(LogLevel::Error);
        auto t = Resources::Load<Template>(e.templatePath);
        // Set at the terrain's height for its own x, so the body starts on the ground wherever the
        // row of positions has got to: 60, then 80, then 100.
        SceneObject* o = Instantiate(*t, Vector3(x, GroundHeight(x, 100), 100), Quaternion::Identity());
        x += 20;
        // Looked up through the common base, so one loop serves all the classes. The checks below
        // dereference it, hence the ASSERT.
        auto* c = o->GetComponent<PlayerFrame>();
        ASSERT_NE(c, nullptr) << e.templatePath;
        // Compares addresses, not contents: the component must use the very object Definition
        // returns, and an equal copy would fail. This is what tells apart players that share a
        // body, such as Rex and Gigano.
        EXPECT_EQ(&c->Species(), &e.definition()) << e.templatePath;
        EXPECT_TRUE(c->IsPlayer) << e.templatePath;
        EXPECT_FALSE(c->UseAI) << e.templatePath;
        EXPECT_EQ(c->specie, e.specie) << e.templatePath;
        EXPECT_NE(o->GetComponent<Player>(), nullptr) << e.templatePath;
        // A lower bound, because a flyer with a wind loop carries a third source, checked exactly
        // further down.
        EXPECT_GE(c->source.size(), 2u) << e.templatePath;
        EXPECT_GT(c->Yaw_Max, 0.0f) << e.templatePath;
        // The cast gives null for the other classes, so these checks run for Dilo and its
        // subclasses alone.
        if (auto* dilo = dynamic_cast<DiloMove*>(c)) {
            EXPECT_NE(dilo->AttackParticle.Get(), nullptr) << "the spit effect on the head";
            EXPECT_TRUE(dilo->anm->HasParameter("Spit"));
        }
        // Flyers have extra demands: flight allowed, the height limit, and a bound "Root" bone.
        if (auto* flyer = dynamic_cast<FlyerFrame*>(c)) {
            EXPECT_TRUE(flyer->CanFly) << e.templatePath;
            EXPECT_EQ(flyer->MaxHeight, 300.0f) << e.templatePath;
            if (flyer->Traits().windLoop) {
                EXPECT_EQ(c->source.size(), 3u) << e.templatePath << ": the wind's own source";
            }
            // Two levels are checked. The field must exist under that name before it can be
            // dereferenced, and then the handle in it must point at a bone.
            ASSERT_NE(c->BoneField("Root"), nullptr);
            EXPECT_NE(c->BoneField("Root")->Get(), nullptr) << e.templatePath;
        }
        const int playerLayer = Layers::NameToLayer("Player");
        EXPECT_EQ(o->Layer(), playerLayer) << e.templatePath;
        // The body's colliders are on the player's layer; the music zones' listener keeps to the zones' layer.
        ASSERT_NE(o->Find(AudioArea::kDetector), nullptr) << e.templatePath;
        // Walks the colliders of the whole hierarchy, so a single body part left on another layer
        // fails and is named in the message. The music listener is the one exception, picked out
        // by its object name.
        for (const Collider* col : o->GetComponentsInChildren<Collider>()) {
            const bool listener = col->Object().Name() == AudioArea::kDetector;
            EXPECT_EQ(col->Object().Layer(), listener ? Layers::kIgnoreRaycast : playerLayer)
                << e.templatePath << ": " << col->Object().Name();
        }
        // One step comes after the checks above, so they see the template as it was instantiated,
        // before any simulation has changed it.
        World().Step();
        EXPECT_EQ(Log::Count(LogLevel::Error), errors) << e.templatePath << ": it starts and steps cleanly";
        // Removed at once, so the next template is stepped without this one in the world. A
        // deferred destroy could leave both there together.
        DestroyImmediate(o);
    }
}

// Works on data alone: no creature is instantiated and the world is not stepped.
TEST_F(PlayerContentTest, EveryDispatchedStateIsInTheSpeciesGraph) {
    for (const Entry& e : kEntries) {
        const PlayerSpecies& s = e.definition();
        // The graph is found by the species' prefix, not by the template path or the `specie`
        // column. A missing graph ends the test here, since the lookups below need it.
        auto graph = Resources::Load<AnimatorController>("Animators/" + s.Prefix());
        ASSERT_NE(graph, nullptr) << s.Prefix();
        // Each row can name several states, and each is looked up on layer 0, where a negative
        // index means not found. As these are EXPECT checks, one run lists all the missing states
        // of a graph, each with its template.
        for (const PlayerSpecies::Row& row : s.Rows())
            for (const std::string& state : row.states)
                EXPECT_GE(graph->FindState(0, std::string_view(state)), 0) << e.templatePath << ": " << state;
    }
}

} // namespace

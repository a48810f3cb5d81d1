/*
 * Exercises a creature component through a loaded scene: its reflected fields and their defaults,
 * what a template sets, and the state left behind by enabling, starting, scaling, changing
 * materials, switching the AI, reviving and ending a contact. Most tests call LoadField first,
 * which brings in the camera's Manager and two walkers, then change one walker and read its public
 * fields. Failure cases also check what must stay untouched, which fixes the order in which the
 * tested methods write. Only the Start test steps the world, so everywhere else the values come
 * from loading and direct calls.
 */
#include "game/creature/core/Creature.h"

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/CallLog.h"
#include "game/creature/core/Manager.h"
#include "game/player/skills/PlayerSkills.h"
#include "platform/pool/Pool.h"
#include "tests/game/creature/core/WalkerFixture.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using namespace engine;

namespace {

// A creature whose SetScale override records that the virtual slot was used.
class ScaledWalker : public Creature {
    ENGINE_TYPE(ScaledWalker, Creature)
public:
    // One entry per call, in call order, so a test can check both how often the override ran and
    // with which sizes.
    std::vector<float> scales;
    void SetScale(float resize) override {
        scales.push_back(resize);
        // The base call still has to run, or size would not follow and the final size check in the
        // test using this class would fail.
        Creature::SetScale(resize);
    }
    // The subclass adds no reflected fields of its own.
    static void Reflect(TypeBuilder<ScaledWalker>&) {}
};
ENGINE_REGISTER(ScaledWalker)

class CreatureTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        // Scene and template names resolve below this folder. The template test builds the path of
        // Walker.json from the same folder by hand, so the two must change together.
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }

    // Must run before Walker() and before manager is used; both depend on objects of this scene.
    void LoadField() {
        World().Scenes().LoadNow("Field");
        manager = SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
    }
    // The default is the walker at scale 1; "Walker 2" is the one at scale 2. The name must exist
    // in the loaded scene, since the lookup result is used directly.
    Creature* Walker(const char* name = "Walker 1") {
        return SceneObject::FindByName(name)->GetComponent<Creature>();
    }
    std::shared_ptr<Template> WalkerTemplate() { return Resources::Load<Template>("Dinos/Walker"); }

    // Null until LoadField sets it. It only borrows the component, which belongs to the camera
    // object.
    Manager* manager = nullptr;
};

// The record's fields as content names them, in declaration order (the two
// per-step copies of engine state, OnAnm and Foodhit, are not content).
const char* const kFieldOrder =
    "CreatureName UseAI PathEditor nextPath TargetEditor bodyTexture eyesTexture Health MaxHealth Water Food "
    "Stamina DamageMultiplier ArmorMultiplier AnimSpeed Herbivorous CanAttack CanHeadAttack CanTailAttack "
    "CanWalk CanJump CanFly CanSwim LowAltitude CanInvertBody BaseMass Ang_T Crouch_Max Yaw_Max Pitch_Max "
    "body "
    "lod anm source rend skin eyes Head main IsActive IsVisible IsDead IsOnGround IsOnWater IsInWater "
    "IsConstrained IsOnLevitation OnAttack OnJump OnCrouch OnReset OnInvert OnHeadMove OnAutoLook "
    "OnTailAttack "
    "rndX rndY rndMove rndIdle loop behavior specie objTGT objCOL HeadPos posCOL posTGT lookTGT boxscale "
    "normal "
    "angTGT normAng currframe lastframe lastHit crouch spineX spineY headX headY pitch roll reverse posY "
    "waterY "
    "withersSize size speed behaviorCount distTGT delta actionDist angleAdd avoidDelta avoidAdd FR_HIT "
    "FL_HIT "
    "BR_HIT BL_HIT FR_Norm FL_Norm BR_Norm BL_Norm BR1 BR2 BR3 BR_Add BL1 BL2 BL3 BL_Add alt1 alt2 a1 a2 b1 "
    "b2 "
    "c1 c2 FR1 FR2 FR3 FR_Add FL1 FL2 FL3 FL_Add alt3 alt4 a3 a4 b3 b4 c3 c4 IsPlayer IsFollower IsSpawned "
    "IsFirstDead IsPlayerAttack IsAutoHide IsAlwaysVisible IsClosed AutoHideTime RoarAniID EatLayer "
    "SkillExperience LevelExperience Coins AttackRange FollowBlood EffectPool skills SetParVec SetVec "
    "ForceVector quad_va1 quad_va3 quad_va2 quad_vb1 quad_vb3 quad_vb2 quad_vc1 quad_vc3 quad_vc2 quad_vd1 "
    "quad_vd3 quad_vd2 smbip_va1 smbip_va3 smbip_va2 smbip_vb1 smbip_vb3 smbip_vb2 lgbip_va1 lgbip_va3 "
    "lgbip_va2 lgbip_vb1 lgbip_vb3 lgbip_vb2 con_va1 con_va3 con_va2 con_vb1 con_vb3 con_vb2 con_vc1 con_vc3 "
    "con_vc2 con_vd1 con_vd3 con_vd2 fly_va1 fly_va3 fly_va2 fly_vb1 fly_vb3 fly_vb2 fly_vc1 fly_vc3 fly_vc2 "
    "fly_vd1 fly_vd3 fly_vd2 FoodV1 GrassV Foodi FoodGrassV playerCrea beforeHealth isFrozen";

// Whether a saved field value is its kind's empty value: 0, false, "", none, [] or the zero vector.
bool IsEmptyValue(const nlohmann::json& v) {
    if (v.is_null()) return true;
    if (v.is_boolean()) return !v.get<bool>();
    // Reading as double covers integer and floating values alike, so 0 and 0.0 both count as
    // empty.
    if (v.is_number()) return v.get<double>() == 0.0;
    if (v.is_string()) return v.get<std::string>().empty();
    if (v.is_array()) {
        // Only numeric zeros pass. [0, 0, 0] is empty, but the identity rotation [0, 0, 0, 1] is
        // not, which is why the rotation fields need entries in the defaults table.
        for (const auto& e : v)
            if (!e.is_number() || e.get<double>() != 0.0) return false;
        // An empty array gets here without entering the loop.
        return true;
    }
    // A JSON object is never taken as empty, even one without members.
    return false;
}

TEST_F(CreatureTest, EveryFieldIsDeclaredInOrderWithItsDefault) {
    std::vector<std::string> expected;
    std::istringstream names(kFieldOrder);
    // Extraction splits on whitespace, so each piece of the joined literal must end in a space or
    // two names would fuse into one.
    for (std::string n; names >> n;) expected.push_back(n);
    std::vector<std::string> declared;
    for (const auto& f : Creature::StaticType().OwnFields()) declared.push_back(f->Name());
    // Comparing whole vectors catches a missing, extra, renamed or moved field in one check.
    EXPECT_EQ(declared, expected);

    auto fresh = Creature::StaticType().Create();
    const nlohmann::json saved = Creature::StaticType().SaveFields(fresh.get());
    const nlohmann::json up = {0.0, 1.0, 0.0};
    const nlohmann::json identity = {0.0, 0.0, 0.0, 1.0};
    // Holds only the defaults that are not empty values. A name absent from this table is expected
    // to save as empty, so a new field with another default needs an entry here as well as a place
    // in kFieldOrder.
    const std::map<std::string, nlohmann::json> defaults = {
        {"CreatureName", "Dino"},
        {"bodyTexture", "SkinA"},
        {"eyesTexture", "Type0"},
        {"Health", 100},
        {"MaxHealth", 100},
        {"Water", 100},
        {"Food", 100},
        {"Stamina", 100},
        {"DamageMultiplier", 1},
        {"ArmorMultiplier", 1},
        {"AnimSpeed", 1},
        {"BaseMass", 1},
        {"Ang_T", 0.025f},
        {"angTGT", identity},
        {"normAng", identity},
        {"FR_Norm", up},
        {"FL_Norm", up},
        {"BR_Norm", up},
        {"BL_Norm", up},
        {"IsFirstDead", true},
        {"RoarAniID", 2},
        {"EatLayer", 3},
        {"SkillExperience", 100},
        {"LevelExperience", 100},
        {"Coins", 5},
        {"AttackRange", 15},
        {"beforeHealth", 100},
    };
    for (const std::string& name : expected) {
        auto it = defaults.find(name);
        if (it == defaults.end()) {
            EXPECT_TRUE(IsEmptyValue(saved[name])) << name << " = " << saved[name];
        } else if (it->second.is_number()) {
            // Numbers are compared as floats because a value such as 0.025f has no exact decimal
            // form, and so that the integer 100 in the table matches a saved 100.0.
            EXPECT_FLOAT_EQ(saved[name].get<float>(), it->second.get<float>()) << name;
        } else {
            EXPECT_EQ(saved[name], it->second) << name;
        }
    }
}

TEST_F(CreatureTest, ATemplateSetsItsFieldsAndLeavesEveryOtherAtItsDefault) {
    auto t = WalkerTemplate();
    // This is the template's own object, read before any scene is loaded, so the values come from
    // content and not from enabling in the scene.
    SceneObject* root = t->Root();
    auto* c = root->GetComponent<Creature>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CreatureName, "Walker");
    EXPECT_FLOAT_EQ(c->MaxHealth, 250.0f);
    EXPECT_FLOAT_EQ(c->DamageMultiplier, 2.5f);
    EXPECT_EQ(c->eyesTexture, Creature::Eyes::Type3);
    EXPECT_TRUE(c->CanAttack && c->CanWalk && c->CanJump);
    // References inside the template must point at components of the same object tree, so they are
    // compared by identity.
    EXPECT_EQ(c->body.Get(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(c->anm.Get(), root->GetComponent<Animator>());
    // The size is asserted before indexing, as reading past the end of a vector is undefined.
    ASSERT_EQ(c->source.size(), 2u);
    // The order matters: SetScale gives entry 0 the longer voice range and entry 1 the shorter
    // body range.
    EXPECT_EQ(c->source[0].Get(), root->Find("Voice")->GetComponent<AudioSource>());
    EXPECT_EQ(c->source[1].Get(), root->Find("Steps")->GetComponent<AudioSource>());
    ASSERT_EQ(c->rend.size(), 1u);
    EXPECT_EQ(c->rend[0].Get(), root->Find("Body")->GetComponent<SkinnedMeshRenderer>());
    EXPECT_EQ(c->skin.size(), 3u);
    EXPECT_EQ(c->eyes.size(), 2u);
    EXPECT_EQ(c->Head.Get(), root->Find("Walker/Spine0/Neck/Head"));
    EXPECT_EQ(c->FollowBlood.Get(), root->GetComponent<GetFollowBlood>());
    ASSERT_EQ(c->PathEditor.size(), 1u);
    EXPECT_EQ(c->PathEditor[0]._Waypoint.Get(), root->Find("Walker"));
    EXPECT_EQ(c->PathEditor[0]._PathType, Creature::PathType::Run);
    EXPECT_EQ(c->PathEditor[0]._TargetAction, Creature::TargetAction::Drink);
    EXPECT_EQ(c->PathEditor[0]._Priority, 40);
    ASSERT_EQ(c->TargetEditor.size(), 1u);
    EXPECT_EQ(c->TargetEditor[0]._TargetType, Creature::TargetType::Friend);
    EXPECT_EQ(c->TargetEditor[0].MaxRange, 5000);

    // Every field the template does not name reads as on a fresh creature.
    const nlohmann::json file = ContentLoader::ReadJsonFile(
        primeval::testing::TestContentFolder() / "game" / "Dinos" / "Walker.json", "Dinos/Walker");
    // Collects the keys the file gives for its Creature component. The key "type" lands here too,
    // which does no harm because no creature field has that name.
    std::set<std::string> named;
    for (const auto& component : file["components"])
        if (component["type"] == "Creature")
            for (auto it = component.begin(); it != component.end(); ++it) named.insert(it.key());
    auto fresh = Creature::StaticType().Create();
    const nlohmann::json defaults = Creature::StaticType().SaveFields(fresh.get());
    const nlohmann::json loaded = Creature::StaticType().SaveFields(c);
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        // Named fields are skipped since they may differ from the default: CreatureName is
        // "Walker" here but "Dino" on a fresh creature.
        if (!named.count(it.key())) {
            EXPECT_EQ(loaded[it.key()], it.value()) << it.key();
        }
    }

    // A copy in the scene carries the template's values.
    LoadField();
    Creature* live = Walker();
    EXPECT_EQ(live->CreatureName, "Walker");
    // The copy's references must lead into its own hierarchy. If they still pointed at the
    // template, the search under the live object would find a different Head.
    EXPECT_EQ(live->Head.Get(), live->Object().Find("Walker/Spine0/Neck/Head"));
    EXPECT_EQ(live->PathEditor[0]._Waypoint.Get(), live->Object().Find("Walker"));
}

TEST_F(CreatureTest, EnablingRegistersScalesDrawsTheNeedsPhaseAndTakesTheSpecies) {
    LoadField();
    Creature* walker = Walker();
    EXPECT_EQ(walker->main.Get(), manager);
    EXPECT_EQ(walker->specie, "Walker");
    EXPECT_GE(walker->loop, 0);
    EXPECT_LT(walker->loop, 100);
    // Asserted, because the next line indexes the list.
    ASSERT_EQ(manager->creaturesList.size(), 2u); // the two walkers of the scene
    EXPECT_EQ(manager->creaturesList[0].Get(), &walker->Object());

    // Enabling again without removal leaves a second entry; the phase is drawn anew in 0..99.
    Random::StartRecording();
    // Fixes the coming draw at 42, so the phase can be checked exactly instead of only by its
    // range.
    Random::Force(42);
    // Set beforehand so that the later check proves enabling clears it.
    walker->IsDead = true;
    // Disabling does not take the creature off the list, which is why the count goes from 2 to 3
    // below.
    walker->SetEnabled(false);
    walker->SetEnabled(true);
    EXPECT_EQ(walker->loop, 42);
    // Guards the two calls to back(), which is undefined on an empty vector.
    ASSERT_FALSE(Random::Draws().empty());
    EXPECT_EQ(Random::Draws().back().lo, 0);
    // The upper bound is exclusive: 0 and 100 give a phase of 0 to 99.
    EXPECT_EQ(Random::Draws().back().hi, 100);
    EXPECT_FALSE(walker->IsDead);
    ASSERT_EQ(manager->creaturesList.size(), 3u);
    // The new entry goes to the end and names the same object as entry 0.
    EXPECT_EQ(manager->creaturesList[2].Get(), &walker->Object());
}

TEST_F(CreatureTest, SetScaleSetsSizeMassWithersBoxAndHearingDistances) {
    LoadField();
    // Walker 2 stands at scale 2: enabling scaled it through its own scale.
    Creature* big = Walker("Walker 2");
    EXPECT_FLOAT_EQ(big->size, 2.0f);
    // Mass is 40 times the size: 2 gives 80, and 0.5 gives 20 further down.
    EXPECT_FLOAT_EQ(big->body->Mass(), 80.0f);
    // The withers height is 1.5 times the size: 3 at size 2 and 0.75 at size 0.5.
    EXPECT_FLOAT_EQ(big->withersSize, 3.0f);
    // The box is (0.5, 1, 1.5) times the size.
    EXPECT_TRUE(ApproxEqual(big->boxscale, Vector3(1, 2, 3)));
    // The size is clamped to 1 for hearing, so size 2 gives 50 + 250 = 300 and not 550.
    EXPECT_FLOAT_EQ(big->source[0]->MaxDistance(), 300.0f);
    EXPECT_FLOAT_EQ(big->source[1]->MaxDistance(), 150.0f);

    // ResetSize follows a new scale of the object.
    big->Object().SetLocalScale(Vector3::One() * 0.5f);
    big->ResetSize();
    EXPECT_FLOAT_EQ(big->size, 0.5f);
    EXPECT_FLOAT_EQ(big->body->Mass(), 20.0f);
    EXPECT_FLOAT_EQ(big->withersSize, 0.75f);
    EXPECT_TRUE(ApproxEqual(big->boxscale, Vector3(0.25f, 0.5f, 0.75f)));

    // Hearing distances by size: 50 + 250 and 50 + 100 times the size clamped to 0..1.
    struct Case {
        float resize, mass, voice, body;
    };
    // At 0.25 the voice carries 50 + 250 * 0.25 = 112.5 and the body 50 + 100 * 0.25 = 75. At 3
    // the mass still grows to 120 while both distances stay at their size 1 values. Size 0 expects
    // a tiny positive mass instead of 0.
    const Case cases[] = {{0.0f, 1e-7f, 50, 50},
                          {0.25f, 10, 112.5f, 75},
                          {0.5f, 20, 175, 100},
                          {1.0f, 40, 300, 150},
                          {3.0f, 120, 300, 150}};
    Creature* walker = Walker();
    for (const Case& c : cases) {
        walker->SetScale(c.resize);
        EXPECT_FLOAT_EQ(walker->size, c.resize);
        EXPECT_FLOAT_EQ(walker->body->Mass(), c.mass) << c.resize;
        EXPECT_FLOAT_EQ(walker->source[0]->MaxDistance(), c.voice) << c.resize;
        EXPECT_FLOAT_EQ(walker->source[1]->MaxDistance(), c.body) << c.resize;
    }
}

TEST_F(CreatureTest, EnableAndResetSizeScaleThroughTheVirtualSlot) {
    // The scene must be there first: without a Manager on a main camera, enabling stops before it
    // scales, and the first recorded size would be missing.
    LoadField();
    auto* scaled =
        primeval::testing::SwapCreature<ScaledWalker>(Instantiate(*WalkerTemplate()), [](ScaledWalker& w) {
            // Set in the callback so that the scale of 1.5 is already in place when the swapped
            // creature is enabled and reads it.
            w.Object().SetLocalScale(Vector3::One() * 1.5f);
        });
    scaled->Object().SetLocalScale(Vector3::One() * 0.5f);
    scaled->ResetSize();
    // Exact comparison works because 1.5 and 0.5 are exact in binary. It also proves there were
    // two calls, one from enabling and one from ResetSize.
    EXPECT_EQ(scaled->scales, (std::vector<float>{1.5f, 0.5f}));
    EXPECT_FLOAT_EQ(scaled->size, 0.5f);
}

TEST_F(CreatureTest, AMissingReferenceStopsTheStepWhereItIsMissing) {
    // No main camera, no Manager: the creature is neither registered nor scaled.
    SceneObject* lost = Instantiate(*WalkerTemplate());
    Creature* c = lost->GetComponent<Creature>();
    EXPECT_TRUE(Log::Contains("main camera", LogLevel::Error));
    EXPECT_FALSE(c->main);
    // Still the default 0, showing that enabling stopped before SetScale.
    EXPECT_FLOAT_EQ(c->size, 0.0f);
    EXPECT_TRUE(c->specie.empty());

    // Without a rigid body SetScale sets only the size.
    LoadField();
    Creature* walker = Walker();
    // Kept to show that the failing call leaves this value alone.
    const float withers = walker->withersSize;
    walker->body.Reset();
    // The size is written before the body is used, so the exception leaves size at 3 while the
    // withers height keeps its old value.
    EXPECT_THROW(walker->SetScale(3.0f), MissingReferenceError);
    EXPECT_FLOAT_EQ(walker->size, 3.0f);
    EXPECT_FLOAT_EQ(walker->withersSize, withers);
    EXPECT_FLOAT_EQ(walker->source[0]->MaxDistance(), 300.0f); // as size 1 set it

    // A main camera without a Manager: the creature keeps no Manager from before
    // and joins no list.
    Manager* elsewhere = SceneObject::Create("Old settings")->AddComponent<Manager>();
    // Pointing main at a live Manager that is not on the camera makes a leftover reference
    // visible. Enabling must clear it rather than keep using it.
    walker->main = elsewhere;
    // Destroys only the component. The camera object stays, so this takes another path than the
    // missing camera above and logs another message.
    DestroyImmediate(manager);
    // Drops the earlier messages, so the check below can match only what this enabling logs.
    Log::Clear();
    walker->SetEnabled(false);
    walker->SetEnabled(true);
    EXPECT_TRUE(Log::Contains("Manager on the main camera", LogLevel::Error));
    EXPECT_FALSE(walker->main);
    EXPECT_TRUE(elsewhere->creaturesList.empty());
}

TEST_F(CreatureTest, StartFindsTheEffectPoolAndTheCreaturesOwnSkills) {
    LoadField();
    Creature* walker = Walker();
    // Added after loading but before the first step, in time for Start to find it.
    auto* skills = walker->Object().AddComponent<PlayerSkills>();
    World().Step();
    // Asserted because the pool is dereferenced on the next line.
    ASSERT_TRUE(walker->EffectPool);
    EXPECT_EQ(walker->EffectPool->PoolName(), "EffectPool");
    EXPECT_EQ(walker->skills.Get(), skills);
    // Walker 1 has skills in the same scene, so this shows the search stays on the creature's own
    // object.
    EXPECT_FALSE(Walker("Walker 2")->skills); // none on its object
}

TEST_F(CreatureTest, SetMaterialsPutsTheSkinAndEyesOnTheRenderersOwnMaterials) {
    LoadField();
    Creature* walker = Walker();
    SkinnedMeshRenderer& mesh = *walker->rend[0];
    // Index 2 of three skins and index 1 of two eye textures, both the last valid ones. The same
    // numbers select the enum values SkinC and Type1.
    walker->SetMaterials(2, 1);
    EXPECT_EQ(walker->bodyTexture, Creature::Skin::SkinC);
    EXPECT_EQ(walker->eyesTexture, Creature::Eyes::Type1);
    // Slot 0 holds the body material and slot 1 the eyes. These are the renderer's own copies, so
    // changing them does not recolour other users of the shared materials.
    auto own = mesh.GetMaterials();
    EXPECT_EQ(own[0]->MainTexture(), walker->skin[2]);
    EXPECT_EQ(own[1]->MainTexture(), walker->eyes[1]);
    // The shared materials keep their textures.
    EXPECT_EQ(Resources::Load<Material>("Materials/Body")->MainTexture(), walker->skin[0]);
    EXPECT_EQ(Resources::Load<Material>("Materials/Eyes")->MainTexture(), walker->eyes[0]);
}

TEST_F(CreatureTest, SetMaterialsChangesNothingOnThePlayerOrWithAnIndexOutOfRange) {
    LoadField();
    Creature* walker = Walker();
    SkinnedMeshRenderer& mesh = *walker->rend[0];
    walker->IsPlayer = true;
    // Both indices are valid, so IsPlayer alone is what makes the call do nothing.
    walker->SetMaterials(1, 1);
    EXPECT_EQ(walker->bodyTexture, Creature::Skin::SkinA);
    // Type3 comes from the template, while SkinA above is the field default.
    EXPECT_EQ(walker->eyesTexture, Creature::Eyes::Type3);
    EXPECT_EQ(mesh.SharedMaterials()[0]->Name(), "Body"); // no own copy was made
    // Refusing a player is not an error, unlike the cases below.
    EXPECT_FALSE(Log::Contains("SetMaterials"));

    // Out of range: the indices and every renderer stay as they were, and the log says why.
    walker->IsPlayer = false;
    // With three skins and two eye textures the valid indices are 0 to 2 and 0 to 1. Each pair
    // breaks one bound while its other index is valid. In {1, -1} the good body index must not be
    // applied, so both are checked before anything is written.
    const std::pair<int, int> bad[] = {{3, 0}, {-1, 0}, {0, 2}, {1, -1}};
    for (auto [body, eyes] : bad) {
        // Cleared per pair, or the first error would satisfy the check for all later ones.
        Log::Clear();
        walker->SetMaterials(body, eyes);
        EXPECT_EQ(walker->bodyTexture, Creature::Skin::SkinA) << body << ", " << eyes;
        EXPECT_EQ(walker->eyesTexture, Creature::Eyes::Type3) << body << ", " << eyes;
        EXPECT_EQ(mesh.SharedMaterials()[0]->Name(), "Body");
        EXPECT_TRUE(Log::Contains("Creature.SetMaterials on 'Walker 1'", LogLevel::Error))
            << body << ", " << eyes;
    }

    // A renderer with an empty material slot: nothing changes either.
    const auto materials = mesh.SharedMaterials();
    // The array still has two slots, but the null one counts as missing, as the expected message
    // shows.
    mesh.SetSharedMaterials({materials[0], nullptr});
    Log::Clear();
    walker->SetMaterials(1, 1);
    EXPECT_EQ(walker->bodyTexture, Creature::Skin::SkinA);
    EXPECT_EQ(walker->eyesTexture, Creature::Eyes::Type3);
    EXPECT_EQ(mesh.SharedMaterials()[0]->Name(), "Body");
    EXPECT_TRUE(Log::Contains("rend[0] has fewer than two materials", LogLevel::Error));
}

TEST_F(CreatureTest, SetAIFalseClearsTheTargetTheContactAndTheCounter) {
    LoadField();
    Creature* walker = Walker();
    SceneObject* prey = SceneObject::Create("Prey");
    // Every value differs from its cleared state, so a field that SetAI forgets would be noticed.
    auto engage = [&] {
        walker->objTGT = prey;
        walker->objCOL = prey;
        walker->posTGT = Vector3(1, 2, 3);
        walker->behaviorCount = 500;
    };
    engage();
    // Switching on leaves the engaged state as it is, so the same values serve as the starting
    // point for switching off.
    walker->SetAI(true);
    EXPECT_TRUE(walker->UseAI);
    EXPECT_EQ(walker->objTGT.Get(), prey);
    EXPECT_FLOAT_EQ(walker->behaviorCount, 500.0f);

    walker->SetAI(false);
    EXPECT_FALSE(walker->UseAI);
    EXPECT_FALSE(walker->objTGT);
    EXPECT_FALSE(walker->objCOL);
    EXPECT_EQ(walker->posTGT, Vector3::Zero());
    EXPECT_FLOAT_EQ(walker->behaviorCount, 0.0f);
}

TEST_F(CreatureTest, RevivalRestoresTheNeedsAndHealthAndArmsTheNextDeath) {
    LoadField();
    Creature* walker = Walker();
    walker->Health = 0;
    walker->Water = walker->Food = walker->Stamina = 3;
    // Starts false so that the check for true shows revival resets it for the next death.
    walker->IsFirstDead = false;
    walker->IsDead = true;
    walker->behavior = "Dead";
    walker->RevivalPlayer();
    // Health returns to the template's MaxHealth of 250, not to the field default of 100, while
    // the three needs go to 100.
    EXPECT_FLOAT_EQ(walker->Health, 250.0f);
    EXPECT_FLOAT_EQ(walker->Water, 100.0f);
    EXPECT_FLOAT_EQ(walker->Food, 100.0f);
    EXPECT_FLOAT_EQ(walker->Stamina, 100.0f);
    EXPECT_TRUE(walker->IsFirstDead);
    EXPECT_FALSE(walker->IsDead);
    EXPECT_EQ(walker->behavior, "Player");
    EXPECT_TRUE(walker->anm->GetBool("Revival"));
}

TEST_F(CreatureTest, AContactEndingClearsTheContactObject) {
    LoadField();
    Creature* walker = Walker();
    walker->objCOL = SceneObject::Create("Rock");
    // The collision passed in does not name the rock, so the contact object is cleared whatever
    // contact has ended.
    walker->OnCollisionExit(Collision{});
    EXPECT_FALSE(walker->objCOL);
}

} // namespace

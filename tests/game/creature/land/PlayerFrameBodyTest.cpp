// The controller frame around the dispatch: its fields, the audio gathering,
// the frame-cue gate and the bone writes after animation.
#include "engine/scene/Objects.h"
#include "game/creature/land/LargeBipedMoves.h"
#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/PredatorBipedMoves.h"
#include "game/creature/land/QuadrupedMoves.h"
#include "game/creature/land/SauropodMove.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "game/creature/land/SprawlerMove.h"
#include "tests/game/creature/land/PlayerFrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Adds bone-reading helpers to the shared player frame fixture. The bone tests follow one order:
// make a creature, give it bones, set the angle fields by hand, run the late pass through After,
// then compare single bones with the rotation worked out from those fields.
class PlayerFrameBodyTest : public primeval::testing::PlayerFrameTest {
protected:
    // The result of BoneField is dereferenced twice without a check, so the name must be a bone
    // the creature declares, and GiveBones must have run first.
    static Quaternion Local(PlayerFrame& c, const char* bone) { return (*c.BoneField(bone))->LocalRotation(); }
    // Compares the angle between the two rotations rather than their components, so a wrong axis,
    // sign or order of turns shows up as soon as it amounts to more than 0.05.
    static void ExpectTurn(const Quaternion& actual, const Quaternion& expected, const std::string& what) {
        EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, 0.05f) << what;
    }
    // The head's jaw, the first child of Head.
    static Quaternion Jaw(PlayerFrame& c) { return c.Head->GetChild(0)->LocalRotation(); }
    // Calls LateUpdate directly, with no Step before it, so the fields a test has just set are the
    // ones the bone writes use. The writes add to the pose already there, so calling this twice on
    // one creature can turn a bone twice.
    static void After(PlayerFrame& c) {
        c.IsActive = true;
        c.LateUpdate();
    }
};

// Pins the order of the reflected fields by index. In TrooMove the bones fill 0 to 29, the clips
// 30 to 44, and the player block runs from 45 to the end, so a field inserted or moved in the
// class shifts these numbers.
TEST_F(PlayerFrameBodyTest, EachClassReflectsItsBonesThenClipsThenThePlayerBlock) {
    SceneObject* o = SceneObject::Create("Fields");
    o->SetActive(false);
    const TrooMove& troo = *o->AddComponent<TrooMove>();
    const RexMove& rex = *o->AddComponent<RexMove>();
    auto own = [](const Creature& c) {
        std::vector<std::string> names;
        for (const auto& f : c.GetType().OwnFields()) names.push_back(f->Name());
        return names;
    };
    const std::vector<std::string> t = own(troo), r = own(rex);
    EXPECT_EQ(t.front(), "Spine0");
    EXPECT_EQ(t[30], "Waterflush") << "the clips after the thirty bones";
    EXPECT_EQ(t[45], "dir") << "the jumpers' player block starts with dir";
    EXPECT_EQ(t.back(), "_move_value2");
    EXPECT_EQ(std::find(r.begin(), r.end(), "dir"), r.end()) << "only the jumpers declare dir";
    // Counted from the end, because the number of bones and clips ahead of the block differs
    // between classes: the last thirteen fields of RexMove start with MoveVec.
    EXPECT_EQ(r[r.size() - 13], "MoveVec");
    EXPECT_EQ(troo.moveTouchFingerId, -1);
    EXPECT_EQ(troo.moveTouchFingerId2, -1);
    EXPECT_EQ(troo.lastMoveTouch.phase, TouchPhase::Began);
    EXPECT_EQ(troo.lastMoveTouch2.position, Vector2(0, 0));
}

TEST_F(PlayerFrameBodyTest, TheGatheringClassesTakeTheirObjectsSourcesWhenTheirListIsEmpty) {
    SceneObject* o = SceneObject::Create("Sources");
    o->AddComponent<AudioSource>();
    o->AddComponent<AudioSource>();
    o->SetActive(false);
    GalliMove* galli = o->AddComponent<GalliMove>();
    RexMove* rex = o->AddComponent<RexMove>();
    // Awake is called by hand, after both sources exist, since that is where the list gets filled.
    galli->Awake();
    rex->Awake();
    EXPECT_EQ(galli->source.size(), 2u);
    EXPECT_TRUE(rex->source.empty()) << "RexMove relies on its template";

    BrachMove* brach = o->AddComponent<BrachMove>();
    // Only the second of the object's two sources is listed. Gathering again would give two
    // entries, so a size of one shows that the preset list survived.
    brach->source = {galli->source[1]};
    brach->Awake();
    ASSERT_EQ(brach->source.size(), 1u) << "a list already set is kept";
    EXPECT_EQ(brach->source[0].Get(), galli->source[1].Get());
}

// Separates three behaviours. DryoMove and OlorotitanMove start with a list of one and must still
// end with two; BaryMove starts empty and is filled; CarnMove starts empty and stays so.
// OuraMove's preset entry must remain alone.
TEST_F(PlayerFrameBodyTest, GatheringAlwaysReplacesTheTemplatesListWhenEmptyFillsItAndNoneLeavesIt) {
    SceneObject* o = SceneObject::Create("Sources");
    AudioSource* voice = o->AddComponent<AudioSource>();
    SceneObject* child = SceneObject::Create("Body");
    child->SetParent(o, false);
    AudioSource* bodySource = child->AddComponent<AudioSource>();
    o->SetActive(false);
    DryoMove* dryo = o->AddComponent<DryoMove>();
    OlorotitanMove* olorotitan = o->AddComponent<OlorotitanMove>();
    BaryMove* bary = o->AddComponent<BaryMove>();
    CarnMove* carn = o->AddComponent<CarnMove>();
    OuraMove* oura = o->AddComponent<OuraMove>();
    // The preset holds only the child's source, so a replaced list differs from a kept one both in
    // length and in its first entry.
    dryo->source = {bodySource};
    olorotitan->source = {bodySource};
    oura->source = {bodySource};
    for (Creature* c : std::initializer_list<Creature*>{dryo, olorotitan, bary, carn, oura}) c->Awake();
    for (Creature* c : std::initializer_list<Creature*>{dryo, olorotitan, bary}) {
        ASSERT_EQ(c->source.size(), 2u) << c->GetType().Name();
        EXPECT_EQ(c->source[0].Get(), voice) << "the object's own source first";
        EXPECT_EQ(c->source[1].Get(), bodySource) << "then those below it";
    }
    EXPECT_TRUE(carn->source.empty()) << "CarnMove relies on its template";
    ASSERT_EQ(oura->source.size(), 1u) << "OuraMove keeps the template's list";
}

TEST_F(PlayerFrameBodyTest, AStepInTheAirUsesItsSlotSilentlyAndAnUnhandledCueLeavesItFree) {
    TrooMove* troo = Make<TrooMove>({"Troo|Walk"});
    // A position of 6/15 puts the walk clip on frame 6, the value that lastframe must hold after
    // the step.
    Play(*troo, "Troo|Walk", 6.0f / 15.0f);
    Played(*troo);
    troo->IsOnGround = false;
    Step(*troo);
    EXPECT_TRUE(Played(*troo).empty());
    EXPECT_EQ(troo->lastframe, 6.0f) << "the slot counts as played";

    // Frees the slot by hand, as the silent step above has already used up frame 6 and would block
    // the cues below.
    troo->lastframe = -1;
    troo->PlaySound("Roar", 6);
    EXPECT_EQ(troo->lastframe, -1.0f);
    troo->PlaySound("Growl", 5);
    EXPECT_TRUE(Played(*troo).empty()) << "not its slot";
    troo->PlaySound("Growl", 6);
    troo->PlaySound("Bite", 6);
    ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u) << "the first handled cue takes the slot";
    const AudioPlay play = AudioRecorder::Current().Plays().front();
    // The recorder holds the pitch at the moment of playing. If the pitch were set only
    // afterwards, the recorded value would be the previous one and the two could differ.
    EXPECT_EQ(play.pitch, troo->source[0]->Pitch()) << "the pitch was set on the source before it played";
    EXPECT_GE(play.pitch, 1.0f);
    EXPECT_LE(play.pitch, 1.25f);
}

TEST_F(PlayerFrameBodyTest, AnkyMovesGroundStepIsLouderAndItsLeanFadesAfterAnimation) {
    AnkyMove* anky = Make<AnkyMove>({"Anky|Walk"});
    GiveBones(*anky);
    Play(*anky, "Anky|Walk", 6.0f / 15.0f);
    Played(*anky);
    Step(*anky);
    ASSERT_EQ(AudioRecorder::Current().Plays().size(), 1u);
    EXPECT_GE(AudioRecorder::Current().Plays().front().volume, 0.75f);

    // With Ang_T at 0.1 the lean loses a tenth of its value in one pass: 10 becomes 9. The bones
    // must show 9 and not 10, which proves that the fade runs before the bone writes.
    anky->roll = 10;
    anky->Ang_T = 0.1f;
    After(*anky);
    EXPECT_NEAR(anky->roll, 9.0f, 1e-5f);
    ExpectTurn(Local(*anky, "Right_Hips"), Quaternion::Euler(-9, 0, 0), "the hips take the faded lean");
    ExpectTurn(Local(*anky, "Left_Arm1"), Quaternion::Euler(0, 9, 0), "the left upper arm about y");
}

// Samples the bones at both ends of the lower bands. Neck0 to Neck7 take headX about z, Neck8 to
// Neck14 take headY about x, and Neck16 takes both plus a cross term about y.
TEST_F(PlayerFrameBodyTest, TheSauropodsNeckBendsInThreeBands) {
    struct Case {
        float headX, headY;
        Quaternion base, middle, top;
    };
    // The first two cases turn one angle at a time, so the cross term, a product of both, is zero.
    // The third gives -10 * 10 / 30, about -3.33 about y.
    for (const Case& c : {Case{10, 0, Quaternion::Euler(0, 0, 10), Quaternion::Identity(), Quaternion::Euler(0, 0, 10)},
                          Case{0, 10, Quaternion::Identity(), Quaternion::Euler(10, 0, 0), Quaternion::Euler(10, 0, 0)},
                          Case{10, 10, Quaternion::Euler(0, 0, 10), Quaternion::Euler(10, 0, 0),
                               Quaternion::Euler(10, -10 * 10 / 30.0f, 10)}}) {
        BrachMove* brach = Make<BrachMove>({"Brach|IdleA"});
        GiveBones(*brach);
        brach->headX = c.headX;
        brach->headY = c.headY;
        After(*brach);
        for (const char* b : {"Neck0", "Neck7"}) ExpectTurn(Local(*brach, b), c.base, b);
        for (const char* b : {"Neck8", "Neck14"}) ExpectTurn(Local(*brach, b), c.middle, b);
        ExpectTurn(Local(*brach, "Neck16"), c.top, "Neck16 (Yaw_Max 30)");
        // Removed before the next pass, which makes another creature with the same arguments.
        DestroyImmediate(&brach->Object());
    }
}

TEST_F(PlayerFrameBodyTest, BoneWritesActInTheBonesOwnFrameAndTheCrossTermIsZeroWithoutAYawRange) {
    TrooMove* troo = Make<TrooMove>({"Troo|IdleA"});
    GiveBones(*troo);
    (*troo->BoneField("Spine0"))->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    // The cross term divides by Yaw_Max. With headX 5 and headY 4 the product is not zero, so an
    // unguarded division would give infinity and spread NaN into the neck rotations, which the
    // last check on Neck3 looks for.
    troo->Yaw_Max = 0;
    troo->headX = 5;
    troo->headY = 4;
    troo->lastHit = 3;
    // Read before After runs, because turning the spine carries everything below it along and the
    // point could not be recovered later.
    const Vector3 headPoint = troo->Head->GetChild(0)->GetChild(0)->Position();
    After(*troo);
    ExpectTurn(Local(*troo, "Spine0"), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(-4, 0, 5),
               "multiplied on the right of the bone's pose");
    ExpectTurn(Local(*troo, "Arm1"), Quaternion::Euler(32, 0, 0), "Arm1");
    ExpectTurn(Local(*troo, "Arm2"), Quaternion::Euler(0, 32, 0), "Arm2");
    ExpectTurn(Jaw(*troo), Quaternion::Euler(3, 0, 0), "TrooMove's jaw opens with +lastHit");
    EXPECT_EQ(troo->HeadPos, headPoint) << "the point under the jaw, taken before the bone writes move it";
    EXPECT_FALSE(std::isnan(Local(*troo, "Neck3").x));

    ParaMove* para = Make<ParaMove>({"Para|Idle1A"}, 140, 100);
    GiveBones(*para);
    para->lastHit = 3;
    After(*para);
    ExpectTurn(Jaw(*para), Quaternion::Euler(-3, 0, 0), "the ornithopods' jaw takes -lastHit");
    // lastHit is not reset here, and the jaw already stands at -3 from the first pass. Another
    // recoil write would turn it further, so an unchanged angle shows that death stops the write.
    para->IsDead = true;
    After(*para);
    ExpectTurn(Jaw(*para), Quaternion::Euler(-3, 0, 0), "no recoil once dead");
}

TEST_F(PlayerFrameBodyTest, GiganoMoveTurnsAboutUpAndRightWhereRexMoveTurnsAboutForward) {
    GiganoMove* gigano = Make<GiganoMove>({"Rex|Idle1A"});
    GiveBones(*gigano);
    gigano->headX = 10;
    gigano->headY = 20;
    gigano->spineX = 5;
    gigano->roll = 4;
    After(*gigano);
    // The order of the product matters: swapping turns of 10 and 20 degrees about different axes
    // changes the result by about 3.5 degrees, far beyond the tolerance.
    const Quaternion neck =
        Quaternion::AngleAxis(-10, Vector3(0, 1, 0)) * Quaternion::AngleAxis(-20, Vector3(1, 0, 0));
    ExpectTurn(Local(*gigano, "Spine3"), neck, "Spine3");
    ExpectTurn(Local(*gigano, "Neck2"), neck, "Neck2");
    ExpectTurn(Local(*gigano, "Tail20"), Quaternion::AngleAxis(5, Vector3(0, 1, 0)), "Tail20");
    // One roll value drives both hips with opposite signs, about z here, where AnkyMove turns its
    // hips about x.
    ExpectTurn(Local(*gigano, "Right_Hips"), Quaternion::Euler(0, 0, -4), "Right_Hips");
    ExpectTurn(Local(*gigano, "Left_Hips"), Quaternion::Euler(0, 0, 4), "Left_Hips");

    RexMove* rex = Make<RexMove>({"Rex|Idle1A"}, 140, 100);
    GiveBones(*rex);
    rex->headX = 10;
    rex->headY = 20;
    After(*rex);
    ExpectTurn(Local(*rex, "Spine2"),
               Quaternion::AngleAxis(10, Vector3(0, 0, 1)) * Quaternion::AngleAxis(-20, Vector3(1, 0, 0)), "Spine2");
    // headX and headY are both set, so an identity rotation means the bone was not written, not
    // that there was nothing to write.
    ExpectTurn(Local(*rex, "Spine1"), Quaternion::Identity(), "RexMove leaves Spine1 alone");
}

// Checks one bone from each of ArgeMove's bands: headX alone, both angles, headY alone, then headY
// with the cross term.
TEST_F(PlayerFrameBodyTest, ArgeBendsItsNeckInFourBandsAndDimeAboutItsSecondAndThirdAxes) {
    ArgeMove* arge = Make<ArgeMove>({"Arge|IdleA"});
    GiveBones(*arge);
    arge->headX = 10;
    arge->headY = 20;
    // Chosen to give a round cross term: -10 * 20 / 40 is the -5 about y expected on Neck12.
    arge->Yaw_Max = 40;
    // A lean is set on purpose, so that the identity expected on the hips proves ArgeMove ignores
    // it there.
    arge->roll = 7;
    After(*arge);
    ExpectTurn(Local(*arge, "Neck0"), Quaternion::Euler(0, 0, 10), "Neck0");
    ExpectTurn(Local(*arge, "Neck9"), Quaternion::Euler(20, 0, 10), "Neck9");
    ExpectTurn(Local(*arge, "Neck11"), Quaternion::Euler(20, 0, 0), "Neck11");
    ExpectTurn(Local(*arge, "Neck12"), Quaternion::Euler(20, -5, 0), "Neck12");
    ExpectTurn(Local(*arge, "Right_Hips"), Quaternion::Identity(), "no lean on the hips");

    DimeMove* dime = Make<DimeMove>({"Dime|Idle1A"}, 140, 100);
    GiveBones(*dime);
    dime->headX = 10;
    dime->headY = 20;
    // The same spineX goes to spine and tail with opposite signs, -5 on Spine3 and 5 on Tail8,
    // both about z.
    dime->spineX = 5;
    dime->lastHit = 3;
    After(*dime);
    ExpectTurn(Local(*dime, "Neck2"), Quaternion::Euler(0, -20, -10), "Neck2");
    ExpectTurn(Local(*dime, "Spine3"), Quaternion::Euler(0, 0, -5), "Spine3");
    ExpectTurn(Local(*dime, "Tail8"), Quaternion::Euler(0, 0, 5), "Tail8");
    ExpectTurn(Jaw(*dime), Quaternion::Euler(0, 3, 0), "the jaw about its second axis");
}

} // namespace

// The body lean of the running states and the late bone bends of each biped
// family: each bend multiplies the bone's pose on the right, so it turns the
// bone in its own frame.
#include "engine/core/math/Mathf.h"
#include "game/creature/core/Manager.h"
#include "engine/render/Camera.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::WildSceneTest;

class WildPoseTest : public WildSceneTest {
protected:
    static void ExpectRotation(const Quaternion& got, const Quaternion& want, const std::string& what) {
        EXPECT_LT(Quaternion::Angle(got, want), 0.05f) << what;
    }
};

TEST_F(WildPoseTest, TheLeanEasesRollTowardTheSpineBendWithinItsLimit) {
    struct Case {
        const char* species;
        const char* state;
        float roll0, spineX, roll;
    };
    const Case cases[] = {
        // Small bipeds: k 15, t 0.1, m 30.
        {"Troo", "Run", 0, 2, 3},           {"Troo", "RunAtk1", 10, -2, 6},
        {"Troo", "RunGrowl", 29, 100, 30},  {"Comp", "Walk", 0, 2, 3},
        {"Galli", "RunGrowl", 0, -4, -6},   {"Troo", "Walk", 5, 2, 5}, // no lean
        // Carn and its members: k 5, t 0.05, m 20.
        {"Carn", "Run", 0, 4, 1},           {"Rex", "WalkAtk2", 19.9f, 100, 20},
        {"Gigano", "RunGrowl", 0, -4, -1},  {"Spino", "StepAtk1", 0, 4, 1},
        // Pachy: k 10, t 0.05, m 30.
        {"Pachy", "Run", 0, 4, 2},          {"Pachy", "RunAtk", -29, -100, -30},
        {"Carn", "Strafe1-", 5, 4, 5}, // no lean
    };
    for (const Case& k : cases) {
        WildSpecies* c = Place(k.species);
        c->roll = k.roll0;
        c->spineX = k.spineX;
        DispatchIn(*c, k.state, 0.3f);
        EXPECT_NEAR(c->roll, k.roll, 1e-4f) << k.species << " " << k.state;
        c->Object().SetActive(false);
    }
}

// One bend per family, on a bone given a rest pose of its own: after the late
// step the bone's rotation is that pose times the bend.
TEST_F(WildPoseTest, EachFamilyBendsItsBonesInTheirOwnFrames) {
    Camera::Main()->Object().GetComponent<Manager>()->UseIK = false; // no foot placement over the hips
    const float hx = 10, hy = 20, sx = 6, roll = 4, hit = 7, yaw = 40;
    struct Case {
        const char* species;
        const char* bone; // "@Jaw" the jaw
        Quaternion bend;
    };
    const Case cases[] = {
        {"Troo", "Spine2", Quaternion::Euler(-hy, -(hy * hx) / yaw, hx)},
        {"Troo", "Neck3", Quaternion::Euler(-hy, -(hy * hx) / yaw, hx)},
        {"Troo", "Arm1", Quaternion::Euler(hy * 8, 0, 0)},
        {"Troo", "Arm2", Quaternion::Euler(0, hy * 8, 0)},
        {"Troo", "Tail11", Quaternion::Euler(0, 0, -sx)},
        {"Troo", "Right_Hips", Quaternion::Euler(-roll, 0, 0)},
        {"Troo", "Left_Hips", Quaternion::Euler(0, roll, 0)},
        {"Troo", "@Jaw", Quaternion::Euler(hit, 0, 0)},
        {"Carn", "Neck1",
         Quaternion::AngleAxis(hx, Vector3::Forward()) * Quaternion::AngleAxis(-hy, Vector3::Right())},
        {"Carn", "Spine1", Quaternion::Identity()}, // not bent
        {"Carn", "Tail4", Quaternion::AngleAxis(-sx, Vector3::Forward())},
        {"Carn", "Left_Hips", Quaternion::Euler(-roll, 0, 0)},
        {"Gigano", "Spine3", Quaternion::AngleAxis(-hx, Vector3::Up()) * Quaternion::AngleAxis(-hy, Vector3::Right())},
        {"Gigano", "Tail20", Quaternion::AngleAxis(sx, Vector3::Up())},
        {"Gigano", "Right_Hips", Quaternion::Euler(0, 0, -roll)},
        {"Gigano", "Left_Hips", Quaternion::Euler(0, 0, roll)},
        {"Pachy", "Spine1", Quaternion::Euler(-hy, 0, hx)},
        {"Pachy", "Neck2", Quaternion::Euler(-hy, -(hy * hx) / yaw, hx)},
        {"Pachy", "@Jaw", Quaternion::Euler(-hit, 0, 0)},
        {"Spino", "Root", Quaternion::Euler(Mathf::Clamp(95.0f, -90.0f, 90.0f), 0, 0)},
    };
    const Quaternion rest = Quaternion::Euler(0, 30, 45);
    for (const Case& k : cases) {
        WildSpecies* c = Place(k.species);
        c->IsActive = true;
        c->headX = hx;
        c->headY = hy;
        c->spineX = sx;
        c->roll = roll;
        c->lastHit = hit;
        c->pitch = 95.0f;
        c->Yaw_Max = yaw;
        SceneObject& bone = std::string(k.bone) == "@Jaw" ? *c->Head->GetChild(0) : *c->BoneNamed(k.bone);
        bone.SetLocalRotation(rest);
        c->LateUpdate();
        ExpectRotation(bone.LocalRotation(), rest * k.bend, std::string(k.species) + " " + k.bone);
        c->Object().SetActive(false);
    }
}

TEST_F(WildPoseTest, ACorpseKeepsItsJawAndAZeroYawMaxBendsWithoutTheTwist) {
    WildSpecies* c = Place("Troo");
    c->IsActive = true;
    c->IsDead = true;
    c->lastHit = 7;
    c->headX = 10;
    c->headY = 20;
    c->Yaw_Max = 0;
    c->LateUpdate();
    ExpectRotation(c->Head->GetChild(0)->LocalRotation(), Quaternion::Identity(), "jaw");
    const Quaternion spine = c->BoneNamed("Spine0")->LocalRotation();
    EXPECT_FALSE(std::isnan(spine.x) || std::isnan(spine.w));
    ExpectRotation(spine, Quaternion::Euler(-20, 0, 10), "spine");
}

} // namespace

#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TransformTest : public primeval::testing::WorldTest {
protected:
    // Root A, its child B, B's child C, and D beside them: each a step along a
    // different axis, turned a little, so that every change shows in C's pose.
    void SetUp() override {
        WorldTest::SetUp();
        Build();
    }

    void Build() {
        a = SceneObject::Create("A");
        b = SceneObject::Create("B");
        c = SceneObject::Create("C");
        d = SceneObject::Create("D");
        b->SetParent(a, false);
        c->SetParent(b, false);
        a->SetLocalPositionAndRotation(Vector3(1, 0, 0), Quaternion::Euler(0, 30, 0));
        b->SetLocalPositionAndRotation(Vector3(0, 2, 0), Quaternion::Euler(10, 0, 0));
        c->SetLocalPositionAndRotation(Vector3(0, 0, 3), Quaternion::Euler(0, 0, 20));
        d->SetLocalPositionAndRotation(Vector3(5, 5, 5), Quaternion::Euler(0, 90, 0));
    }

    // C's world matrix from the local transforms alone.
    static Matrix4x4 Expected(const SceneObject& o) {
        Matrix4x4 m = Matrix4x4::TRS(o.LocalPosition(), o.LocalRotation(), o.LocalScale());
        for (const SceneObject* p = o.Parent(); p; p = p->Parent())
            m = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
        return m;
    }

    static void ExpectPose(const SceneObject& o, const std::string& what) {
        const Matrix4x4 m = Expected(o);
        const Vector3 at = m.MultiplyPoint3x4(Vector3::Zero());
        const Vector3 ahead = m.MultiplyVector(Vector3::Forward()).Normalized();
        EXPECT_LT((o.Position() - at).Magnitude(), 1e-4f) << what;
        EXPECT_LT((o.Forward() - ahead).Magnitude(), 1e-4f) << what;
        EXPECT_LT((o.TransformPoint(Vector3(1, 1, 1)) - m.MultiplyPoint3x4(Vector3(1, 1, 1))).Magnitude(), 1e-4f)
            << what;
    }

    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
    SceneObject* d = nullptr;
};

// Each change of an ancestor shows in a descendant's world pose and version,
// whether or not the pose was read since the last change.
TEST_F(TransformTest, EveryAncestorChangeReachesTheDescendantsPoseAndVersion) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"root moved", [this] { a->SetLocalPosition(Vector3(-4, 1, 2)); }},
        {"root turned", [this] { a->SetLocalRotation(Quaternion::Euler(5, 80, 0)); }},
        {"root scaled", [this] { a->SetLocalScale(Vector3(2, 2, 2)); }},
        {"middle scaled unevenly", [this] { b->SetLocalScale(Vector3(1, 3, 0.5f)); }},
        {"middle moved", [this] { b->SetLocalPosition(Vector3(0, -1, 1)); }},
        {"middle under another root", [this] { b->SetParent(d, false); }},
        {"middle to the top", [this] { b->SetParent(nullptr, false); }},
    };
    for (bool readBetween : {true, false})
        for (const Case& k : cases) {
            Build();
            const std::string what = std::string(k.name) + (readBetween ? ", read before" : ", not read before");
            if (readBetween) ExpectPose(*c, what + " (before)");
            const auto before = c->TransformVersion();
            k.change();
            EXPECT_NE(c->TransformVersion(), before) << what;
            ExpectPose(*c, what);
        }
}

TEST_F(TransformTest, VersionsChangeOnceForEachChangeAboveAndNotForASetToTheSameValue) {
    const auto start = c->TransformVersion();
    c->SetLocalPosition(c->LocalPosition());
    b->SetLocalRotation(b->LocalRotation());
    EXPECT_EQ(c->TransformVersion(), start);
    // Two changes above with no read between: the second still shows below a stale middle.
    b->SetLocalPosition(Vector3(0, 4, 0));
    const auto afterMiddle = c->TransformVersion();
    a->SetLocalPosition(Vector3(9, 0, 0));
    EXPECT_NE(c->TransformVersion(), afterMiddle);
    EXPECT_NE(b->TransformVersion(), afterMiddle);
    // A change below leaves the ancestors' versions as they are.
    const auto aVersion = a->TransformVersion(), bVersion = b->TransformVersion();
    c->SetLocalPosition(Vector3(1, 1, 1));
    EXPECT_EQ(a->TransformVersion(), aVersion);
    EXPECT_EQ(b->TransformVersion(), bVersion);
    ExpectPose(*c, "after all");
}

// A chain far deeper than any rig: a change at any depth reaches the leaf,
// whether or not the leaf or a part of the chain was read since.
TEST_F(TransformTest, ADeepChainFollowsAChangeAtAnyDepth) {
    std::vector<SceneObject*> chain{SceneObject::Create("0")};
    for (int i = 1; i < 80; ++i) {
        SceneObject* o = SceneObject::Create(std::to_string(i));
        o->SetParent(chain.back(), false);
        o->SetLocalPositionAndRotation(Vector3(0, 0, 0.1f), Quaternion::Euler(0, 3, 1));
        chain.push_back(o);
    }
    SceneObject& leaf = *chain.back();
    ExpectPose(leaf, "built");
    for (int depth : {0, 5, 40, 60, 78, 79}) {
        chain[static_cast<std::size_t>(depth)]->SetLocalPosition(Vector3(0.2f, 0, 0.1f));
        ExpectPose(leaf, "moved at depth " + std::to_string(depth));
        // A read halfway validates the upper part alone; a change above it still reaches the leaf.
        (void)chain[50]->Position();
        chain[static_cast<std::size_t>(depth / 2)]->SetLocalRotation(Quaternion::Euler(0, 5, 0));
        ExpectPose(leaf, "turned at depth " + std::to_string(depth / 2));
    }
}

// The scale seen from below follows every scale above it back and forth,
// exactly one again once every scale is one.
TEST_F(TransformTest, LossyScaleFollowsTheScalesAbove) {
    EXPECT_EQ(c->LossyScale(), Vector3::One());
    b->SetLocalScale(Vector3(2, 1, 0.5f));
    EXPECT_EQ(c->LossyScale(), Vector3(2, 1, 0.5f));
    a->SetLocalScale(Vector3(3, 3, 3));
    EXPECT_EQ(c->LossyScale(), Vector3(6, 3, 1.5f));
    b->SetLocalScale(Vector3::One());
    EXPECT_EQ(c->LossyScale(), Vector3(3, 3, 3));
    a->SetLocalScale(Vector3::One());
    EXPECT_EQ(c->LossyScale(), Vector3::One());
    c->SetParent(d, true);
    d->SetLocalScale(Vector3(1, 4, 1));
    EXPECT_EQ(c->LossyScale(), Vector3(1, 4, 1));
}

} // namespace

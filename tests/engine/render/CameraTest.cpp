/*
 * Checks how a camera maps points between world, viewport and screen, how it bends its near plane,
 * what it makes visible and which camera counts as the main one, and also where a skinned
 * renderer's bounds lie. The mapping is compared with numbers derived from the view angle and the
 * 1280 x 720 screen. Visibility is worked out when a frame ends, so those tests call
 * World().Step() after a change before they expect a new answer. The projection and bounds checks
 * need no step.
 */
#include "engine/render/Camera.h"

#include "engine/core/math/Quaternion.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, so one value covers pixels and depth
// alike; checks on small distances and directions pass a tighter one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public primeval::testing::WorldTest {
protected:
    Camera& MakeCamera(const Vector3& position = {}, const Quaternion& rotation = Quaternion::Identity()) {
        SceneObject* o = SceneObject::Create("Main Camera");
        // Every camera made here carries the main camera tag, so a test that wants another kind
        // has to change the tag afterwards.
        o->SetTag("MainCamera");
        o->SetPositionAndRotation(position, rotation);
        return *o->AddComponent<Camera>();
    }
    MeshRenderer& MakeRenderer(const Vector3& position, const Vector3& size = Vector3::One()) {
        SceneObject* o = SceneObject::Create("Box");
        o->SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        // The bounds are centred on the object and given directly, with no mesh. The default size
        // reaches 0.5 to each side, which decides the cases near the far plane.
        r->SetLocalBounds(Bounds(Vector3::Zero(), size));
        return *r;
    }
};

TEST_F(CameraTest, WorldToScreenPoints) {
    Camera& cam = MakeCamera(); // 60 degrees vertical on 1280 x 720, looking along +z
    // Half the view's height at depth 10 is 10 * tan(30°), about 5.77, and half its width about
    // 10.26. Points at these offsets fall exactly on the screen's edges.
    const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * 1280.0f / 720.0f;
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Screen pixels count from the lower left corner, and z holds the distance along the view
    // direction. A quarter of the view's width to the right of the centre is 640 + 320 = 960.
    const Case cases[] = {
        {{0, 0, 10}, {640, 360, 10}},
        {{0, halfHeight, 10}, {640, 720, 10}},
        {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
        {{halfWidth * 0.5f, 0, 10}, {960, 360, 10}},
        {{0, 0, 20}, {640, 360, 20}},
        {{0, 0, -5}, {640, 360, -5}}, // behind: negative depth
    };
    for (const Case& c : cases) ExpectNear(cam.WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam.WorldToViewportPoint({0, halfHeight, 10}), {0.5f, 1.0f, 10.0f}, 1e-5f);

    // Turned and moved: looking along +x from (0, 2, 0).
    cam.Object().SetPositionAndRotation(Vector3(0, 2, 0), Quaternion::Euler(0, 90, 0));
    ExpectNear(cam.WorldToScreenPoint({10, 2, 0}), {640, 360, 10});
    ExpectNear(cam.WorldToScreenPoint({10, 2, -halfWidth}),
               {1280, 360, 10}); // +x forward, so -z is to the right

    // Back again through ScreenToWorldPoint and along a screen ray.
    const Vector3 w(7, 3, -1);
    // The round trip works because the screen point keeps its depth, here 7, in z; x and y alone
    // would only fix a ray.
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(w)), w);
    const Ray ray = cam.ScreenPointToRay({640, 360, 0});
    // The ray starts 0.3 in front of the camera along its view, not at the camera's own position.
    ExpectNear(ray.origin, {0.3f, 2, 0}, 1e-4f);
    ExpectNear(ray.direction, {1, 0, 0}, 1e-5f);

    // Orthographic: half the view height is the size.
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(5);
    // The camera is at y = 2 and sees 5 up and down, so y = 7 is the top edge whatever the depth.
    ExpectNear(cam.WorldToScreenPoint({10, 7, 0}), {640, 720, 10});

    // A target texture gives the pixel size; the aspect follows it unless set.
    cam.SetTargetTexture(std::make_shared<RenderTexture>(256, 128, 16));
    EXPECT_EQ(cam.PixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
    cam.SetAspect(1.0f);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1.0f);
}

TEST_F(CameraTest, ObliqueNearPlane) {
    Camera& cam = MakeCamera();
    // Keep what lies beyond the plane z = 2 (tilted a little), in view space.
    const Vector3 n = Vector3(0.0f, 0.2f, 1.0f).Normalized();
    // The plane is stored as its normal and minus the normal's dot product with a point on it.
    // Dot(n, v) + w is then the signed distance of v, positive on the side that is kept.
    const Vector4 plane(n.x, n.y, n.z, -Vector3::Dot(n, Vector3(0, 0, 2)));
    const Matrix4x4 p = cam.CalculateObliqueMatrix(plane);
    for (const Vector3 v : {Vector3(0, 0, 2), Vector3(1, -5, 3), Vector3(-2, 4, 5)}) {
        // Takes each point's signed distance off along the normal, so the samples need not lie on
        // the plane: (-2, 4, 5) starts about 3.73 beyond it.
        const Vector3 onPlane = v - n * (Vector3::Dot(n, v) + plane.w);
        const Vector4 clip = p * Vector4(onPlane, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f); // on the new near plane
    }
    const Vector4 kept = p * Vector4(0, 0, 50, 1);
    // Bending the near plane shifts the depth of everything behind it, so a point well inside the
    // view must still fall within the clip range of -1 to 1.
    EXPECT_GT(kept.z / kept.w, -1.0f);
    EXPECT_LE(kept.z / kept.w, 1.0f);
}

TEST_F(CameraTest, VisibilityIsTheViewOfTheLastFrameEnd) {
    Camera& cam = MakeCamera();
    MeshRenderer& inView = MakeRenderer({0, 0, 10});
    MeshRenderer& behind = MakeRenderer({0, 0, -10});
    MeshRenderer& beyondFar = MakeRenderer({0, 0, 1001});
    // This box spans z from 999.7 to 1000.7 and so reaches inside a far distance of 1000, while
    // the one at 1001 begins at 1000.5. Culling goes by the bounds, not by the centre.
    MeshRenderer& straddlingFar = MakeRenderer({0, 0, 1000.2f});
    MeshRenderer& beside = MakeRenderer({30, 0, 10});
    MeshRenderer& otherLayer = MakeRenderer({0, 0, 10});
    otherLayer.Object().SetLayer(9);
    // Clears bit 9 and leaves the other layers on, so the box on layer 9 is hidden although it
    // stands where the visible one does.
    cam.SetCullingMask(LayerMask(~(1 << 9)));
    MeshRenderer& disabled = MakeRenderer({0, 0, 10});
    disabled.SetEnabled(false);

    EXPECT_FALSE(inView.IsVisible()); // not until a frame has ended
    World().Step();
    EXPECT_TRUE(inView.IsVisible());
    EXPECT_TRUE(straddlingFar.IsVisible());
    for (const Renderer* r : {&behind, &beyondFar, &beside, &otherLayer, &disabled})
        EXPECT_FALSE(r->IsVisible());

    // Moved into view during a frame: seen from the end of that frame on.
    beside.Object().SetPosition(Vector3(0, 0, 5));
    EXPECT_FALSE(beside.IsVisible());
    World().Step();
    EXPECT_TRUE(beside.IsVisible());

    // A second camera sees what the first does not; a disabled camera sees nothing.
    Camera& back = MakeCamera({0, 0, 0}, Quaternion::Euler(0, 180, 0));
    World().Step();
    EXPECT_TRUE(behind.IsVisible());
    back.SetEnabled(false);
    // Switching off the camera's object counts the same as disabling the camera. With both out of
    // action the frame's end has to clear the old answers.
    cam.Object().SetActive(false);
    World().Step();
    EXPECT_FALSE(behind.IsVisible());
    EXPECT_FALSE(inView.IsVisible());
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = MakeCamera();
    other.Object().SetTag("Untagged");
    Camera& main = MakeCamera();
    // The other camera is older and enabled but no longer tagged, so it is passed over. It still
    // counts among all cameras.
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_EQ(Camera::AllCameras().size(), 2u);
    main.SetEnabled(false);
    // An enabled camera without the tag does not stand in for the disabled one.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, SkinnedBoundsFollowTheRootBone) {
    SceneObject* creature = SceneObject::Create("Creature");
    SceneObject* root = SceneObject::Create("Root");
    root->SetParent(creature);
    root->SetLocalPosition(Vector3(0, 1, 0));
    root->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    auto* r = creature->AddComponent<SkinnedMeshRenderer>();
    r->SetLocalBounds(Bounds(Vector3(0, 0, 1), Vector3(1, 2, 4)));
    r->SetRootBone(root);
    creature->SetPosition(Vector3(10, 0, 0));
    const Bounds b = r->GetBounds();
    // The bounds are given in the root bone's space. The bone is at (10, 1, 0) and its quarter
    // turn sends +z to world +x, so the centre lands at x = 11 and the sizes along x and z swap.
    ExpectNear(b.center, {11, 1, 0}, 1e-5f);
    ExpectNear(b.Size(), {4, 2, 1}, 1e-5f);
}

} // namespace

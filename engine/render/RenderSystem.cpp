/*
 * Decides at the end of each frame which renderers some camera can see. Cameras and renderers are
 * registered here as plain pointers that the system does not own, so each must be removed before
 * it is destroyed. UpdateVisibility turns every camera into a frustum and a layer mask, then tests
 * each renderer's world box against them and stores the answer in the renderer.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewFrustum ViewFrustum::FromMatrix(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    ViewFrustum f;
    // A point is inside when -w <= x, y, z <= w in clip space, so w + x >= 0 gives row 3 plus row
    // 0, and so on. The planes are left unnormalised, since Meets only compares values of the same
    // scale.
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    return f;
}

bool ViewFrustum::Meets(const Bounds& box) const {
    for (const Vector4& p : planes) {
        const float distance = p.x * box.center.x + p.y * box.center.y + p.z * box.center.z + p.w;
        const float reach =
            std::abs(p.x) * box.extents.x + std::abs(p.y) * box.extents.y + std::abs(p.z) * box.extents.z;
        // Reach is how far the box extends towards the plane. With plane (1, 0, 0, 5) and centre x
        // -7 the distance is -2: an x extent of 1 is wholly outside, while 3 still crosses.
        if (distance < -reach) return false;
    }
    return true;
}

void RenderSystem::OnFrameEnd() {
    UpdateVisibility();
}

void RenderSystem::UpdateVisibility() {
    struct View {
        ViewFrustum frustum;
        int mask;
    };
    // Built once per camera, so the matrix product is not repeated for every renderer.
    std::vector<View> views;
    views.reserve(cameras_.size());
    for (Camera* c : cameras_)
        views.push_back(
            {ViewFrustum::FromMatrix(c->ProjectionMatrix() * c->WorldToCameraMatrix()), c->CullingMask()});
    for (Renderer* r : renderers_) {
        // The mask has one bit per layer: layer 3 tests bit 8.
        const int layerBit = 1 << r->Object().Layer();
        bool visible = false;
        if (r->IsActiveAndEnabled()) {
            const Bounds b = r->GetBounds();
            for (const View& v : views) {
                if (!(v.mask & layerBit)) continue;
                if (v.frustum.Meets(b)) {
                    visible = true;
                    break;
                }
            }
        }
        // Written for every renderer, so one that left all views, or has no camera at all, turns
        // false.
        r->visible_ = visible;
    }
}

void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

void RenderSystem::AddRenderer(Renderer& renderer) {
    if (std::find(renderers_.begin(), renderers_.end(), &renderer) == renderers_.end())
        renderers_.push_back(&renderer);
}

void RenderSystem::RemoveRenderer(Renderer& renderer) {
    std::erase(renderers_, &renderer);
}

Camera* RenderSystem::MainCamera() const {
    // When several cameras carry the tag, the one registered first wins.
    for (Camera* c : cameras_)
        if (c->Object().CompareTag(Camera::kMainCameraTag)) return c;
    return nullptr;
}

} // namespace engine

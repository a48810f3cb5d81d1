#pragma once

#include "engine/WorldSystem.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector4.h"

#include <array>
#include <vector>

namespace engine {

class Camera;
class Renderer;

// The planes of a camera's view volume in world space, each (a, b, c, d) with
// a x + b y + c z + d >= 0 inside.
struct ViewFrustum {
    std::array<Vector4, 6> planes;
    static ViewFrustum FromMatrix(const Matrix4x4& viewProjection);
    // True when the box meets the volume (a box beside a corner may count as meeting it).
    bool Meets(const Bounds& box) const;
};

// Keeps the enabled cameras and renderers, and at the end of every frame
// (after LateUpdate) computes each renderer's visibility, as rendering would.
class RenderSystem : public WorldSystem {
public:
    int Order() const override { return 100; }
    void OnFrameEnd() override;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);

    Camera* MainCamera() const;
    std::vector<Camera*> Cameras() const { return cameras_; }
    std::size_t RendererCount() const { return renderers_.size(); }
    // Computes the visibility of every renderer now (the frame end does this).
    void UpdateVisibility();

private:
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
};

} // namespace engine

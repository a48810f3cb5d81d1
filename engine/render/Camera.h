#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Layers.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<const char*, CameraClearFlags> values[] = {
        {"Skybox", CameraClearFlags::Skybox},
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth},
        {"Nothing", CameraClearFlags::Nothing},
    };
};

// Bits of Camera::DepthTextureMode().
struct DepthTextureMode {
    static constexpr int None = 0;
    static constexpr int Depth = 1;
    static constexpr int DepthNormals = 2;
    static constexpr int MotionVectors = 4;
};

// A camera: a view from its object (looking along the object's forward axis)
// through a perspective or orthographic projection onto its pixel rectangle.
// Nothing is drawn. View space is the camera's own frame, x right, y up, z
// forward, so a point's view z is its depth along the view (negative behind
// the camera); screen points are pixels from the bottom left of the screen (or
// of the target texture) with that depth as z; viewport points the same in
// 0..1 of the camera's rectangle. The main camera is the first enabled camera
// whose object is tagged "MainCamera".
class Camera : public Component {
    ENGINE_TYPE(Camera, Component)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    static Camera* Main();
    // Every enabled camera, in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView_; } // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float OrthographicSize() const { return orthographicSize_; } // half the view height
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    // Width over height: the pixel rectangle's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.0f; }
    // The part of the screen the camera draws to, in 0..1.
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& r) { rect_ = r; }
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    int GetDepthTextureMode() const { return depthTextureMode_; }
    void SetDepthTextureMode(int bits) { depthTextureMode_ = bits; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

    // World to view space: the inverse of the object's position and rotation, unless set.
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }
    // View to clip space (x, y, z in -1..1 after the divide; z -1 on the near plane), unless set.
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    // The projection with its near plane replaced by `clipPlane` (a plane in view space,
    // (nx, ny, nz, d) with n . p + d = 0; the kept side is where n . p + d > 0).
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the depth along the view of the world point wanted.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // A ray from the near plane through the point (z ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // A render on demand (a disabled camera renders only this way); counted.
    void Render() { ++renderCount_; }
    int RenderCount() const { return renderCount_; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& t);

private:
    Vector3 ViewPointAt(float ndcX, float ndcY, float depth) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    LayerMask cullingMask_{LayerMask::Everything()};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 0.0f};
    float depth_ = 0.0f;
    int depthTextureMode_ = DepthTextureMode::None;
    std::shared_ptr<RenderTexture> target_;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
    int renderCount_ = 0;
};

} // namespace engine

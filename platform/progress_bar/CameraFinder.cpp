/*
 * Resolves the configured lookup to a camera, or null when nothing suitable turns up. The path and
 * tag lookups first find an object and then test its camera through a shared helper.
 */
#include "platform/progress_bar/CameraFinder.h"

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"

namespace platform::progress_bar {

void CameraFinder::Reflect(engine::TypeBuilder<CameraFinder>& t) {
    t.Field("lookup", &CameraFinder::lookup);
    t.Field("path", &CameraFinder::path);
    t.Field("tag", &CameraFinder::tag);
}

namespace {
// Accepts a null object, so a failed object search passes straight through as no camera.
engine::Camera* EnabledCameraOn(const engine::SceneObject* o) {
    engine::Camera* c = o ? o->GetComponent<engine::Camera>() : nullptr;
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}
} // namespace

engine::Camera* CameraFinder::Find() const {
    switch (lookup) {
    case CameraLookup::ByType:
        return engine::FindObjectOfType<engine::Camera>();
    case CameraLookup::ByPath:
        // An empty path means no camera, and the scene isn't searched.
        return path.empty() ? nullptr : EnabledCameraOn(engine::SceneObject::FindByPath(path));
    case CameraLookup::ByTag:
        return tag.empty() ? nullptr : EnabledCameraOn(engine::SceneObject::FindWithTag(tag));
    }
    return nullptr;
}

} // namespace platform::progress_bar

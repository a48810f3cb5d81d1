/*
 * Looks up a camera by the selected mode. Nothing is cached, so each Find call searches again, and
 * only the field belonging to the mode is read.
 */
#include "game/services/health_bar/CameraFinder.h"

#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"

void CameraFinder::Reflect(engine::TypeBuilder<CameraFinder>& t) {
    t.Field("mode", &CameraFinder::mode);
    t.Field("path", &CameraFinder::path);
    t.Field("tag", &CameraFinder::tag);
}

engine::Camera* CameraFinder::Find() const {
    switch (mode) {
    case Mode::ByType:
        return engine::FindObjectOfType<engine::Camera>();
    case Mode::ByPath:
        if (engine::SceneObject* o = engine::SceneObject::FindByPath(path))
            return o->GetComponent<engine::Camera>();
        return nullptr;
    case Mode::ByTag:
        if (engine::SceneObject* o = engine::SceneObject::FindWithTag(tag))
            return o->GetComponent<engine::Camera>();
        return nullptr;
    }
    // Reached only if mode holds a value outside the three enumerators, for instance a bad number
    // cast to Mode.
    return nullptr;
}

/*
 * Holds the brush's state as public members with in-class defaults, so a new component has a
 * defined value for every setting. The mode enum decides how OnDrawGizmos sizes and colours the
 * sphere. The EnumNames specialization at the end pairs each mode with its text.
 */
#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

// The settings of the scene editor's object brush, which paints objects onto
// surfaces. Play never reads them; the gizmo shows the brush.
class GBSettings : public engine::Component {
    ENGINE_TYPE(GBSettings, engine::Component)
public:
    // The explicit numbers keep each mode's value fixed if the enumerators are reordered. A new
    // mode also needs an entry in EnumNames below, and the gizmo would draw it as a sphere cast
    // until it gets a case of its own.
    enum class RaycastMode { coneCast = 0, sphereCast = 1 };
    static constexpr float kSphereCastGizmoRadius = 0.3f;

    float brushSize = 10.0f;
    bool fireFromCamera = false;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float spacing = 5.0f;
    bool preventOverlap = false;
    float yOffset = 0.0f;
    bool alignToNormal = true;
    bool randomRotX = false;
    bool randomRotY = false;
    bool randomRotZ = false;
    bool brushActive = true;
    engine::Vector3 randomRotation{0.0f, 360.0f, 0.0f};
    bool delete_ = false; // "delete"
    RaycastMode raycastMode = RaycastMode::coneCast;
    engine::Ref<engine::SceneObject> parentObject;
    float minBrushSize = 0.1f;
    float maxBrushSize = 8.0f;
    float minMinScale = 0.1f;
    float maxMinScale = 5.0f;
    float minMaxScale = 0.1f;
    float maxMaxScale = 5.0f;
    float minYOffset = -2.5f;
    float maxYOffset = 2.5f;
    float minSpacing = 0.1f;
    float maxSpacing = 50.0f;
    engine::Vector3 gizmoPos;
    // Off by default, so a new component draws no gizmo until this is set.
    bool gizmoActive = false;
    std::vector<engine::Ref<engine::SceneObject>> activeGeometry;
    std::vector<std::string> activeGeometryPaths;

    // The brush as an editor draws it (into the gizmo record).
    void OnDrawGizmos() const;

    static void Reflect(engine::TypeBuilder<GBSettings>& t);
};

namespace engine {
// It has to follow the class, because the nested enum can only be named once GBSettings is
// defined.
template <>
struct EnumNames<GBSettings::RaycastMode> {
    static constexpr std::pair<const char*, GBSettings::RaycastMode> values[] = {
        {"coneCast", GBSettings::RaycastMode::coneCast}, {"sphereCast", GBSettings::RaycastMode::sphereCast}};
};
} // namespace engine

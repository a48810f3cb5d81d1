/*
 * Exposes the brush's values by name and draws the brush as a wire sphere. Reflect ties each text
 * name to a member, and the gizmo then reads the current values of a few of them. The drawing is
 * const and changes nothing, so position, mode and the active flag have to be set before it is
 * called.
 */
#include "game/services/world/GBSettings.h"

#include "engine/render/Gizmos.h"
#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(GBSettings)

void GBSettings::Reflect(engine::TypeBuilder<GBSettings>& t) {
    t.Field("brushSize", &GBSettings::brushSize);
    t.Field("fireFromCamera", &GBSettings::fireFromCamera);
    t.Field("minScale", &GBSettings::minScale);
    t.Field("maxScale", &GBSettings::maxScale);
    t.Field("spacing", &GBSettings::spacing);
    t.Field("preventOverlap", &GBSettings::preventOverlap);
    t.Field("yOffset", &GBSettings::yOffset);
    t.Field("alignToNormal", &GBSettings::alignToNormal);
    t.Field("randomRotX", &GBSettings::randomRotX);
    t.Field("randomRotY", &GBSettings::randomRotY);
    t.Field("randomRotZ", &GBSettings::randomRotZ);
    t.Field("brushActive", &GBSettings::brushActive);
    t.Field("randomRotation", &GBSettings::randomRotation);
    // The member carries an underscore because delete is a C++ keyword; the text name has no such
    // limit and leaves it out.
    t.Field("delete", &GBSettings::delete_);
    t.Field("raycastMode", &GBSettings::raycastMode);
    t.Field("parentObject", &GBSettings::parentObject);
    t.Field("minBrushSize", &GBSettings::minBrushSize);
    t.Field("maxBrushSize", &GBSettings::maxBrushSize);
    t.Field("minMinScale", &GBSettings::minMinScale);
    t.Field("maxMinScale", &GBSettings::maxMinScale);
    t.Field("minMaxScale", &GBSettings::minMaxScale);
    t.Field("maxMaxScale", &GBSettings::maxMaxScale);
    t.Field("minYOffset", &GBSettings::minYOffset);
    t.Field("maxYOffset", &GBSettings::maxYOffset);
    t.Field("minSpacing", &GBSettings::minSpacing);
    t.Field("maxSpacing", &GBSettings::maxSpacing);
    t.Field("gizmoPos", &GBSettings::gizmoPos);
    t.Field("gizmoActive", &GBSettings::gizmoActive);
    t.Field("activeGeometry", &GBSettings::activeGeometry);
    t.Field("activeGeometryPaths", &GBSettings::activeGeometryPaths);
}

void GBSettings::OnDrawGizmos() const {
    if (!gizmoActive) return;
    const bool cone = raycastMode == RaycastMode::coneCast;
    // Deleting takes precedence over the mode: red in either mode, and only otherwise green for
    // the cone cast or cyan for the sphere cast.
    engine::Gizmos::SetColor(delete_ ? engine::Color::Red() : cone ? engine::Color::Green() : engine::Color::Cyan());
    // Only the cone cast shows the brush size, so a brushSize of 10 draws a radius of 10. The
    // sphere cast ignores it and draws 0.3.
    engine::Gizmos::DrawWireSphere(gizmoPos, cone ? brushSize : kSphereCastGizmoRadius);
}

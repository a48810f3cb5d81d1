#pragma once

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {

class Camera;
class Canvas;

// Finds the elements of the canvas on its object under a screen point: every
// active element that is a raycast target, belongs to this canvas (not to a
// canvas nested in it), faces the viewer and whose rectangle contains the
// point, ordered topmost (drawn last) first. A canvas seen through a camera
// is hit along the camera's ray through the point, only where the point lies
// in the camera's pixel rectangle and between its clip planes; each hit keeps
// its distance along the ray. A canvas without a raycaster receives no
// pointer events.
class GraphicRaycaster final : public Component {
    ENGINE_TYPE(GraphicRaycaster, Component)
public:
    // Appends the hits at eventData.position to `results`.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    bool IgnoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool ignore) { ignoreReversedGraphics_ = ignore; }
    Canvas* GetCanvas() const;
    // The camera whose rays hit the canvas (Canvas::EventCamera), or none on an overlay.
    Camera* EventCamera() const;
    // Canvases drawn as overlays sort by their sort order before every canvas drawn by a camera.
    bool IsOverlay() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<GraphicRaycaster>& t);

private:
    bool ignoreReversedGraphics_ = true;
};

} // namespace engine

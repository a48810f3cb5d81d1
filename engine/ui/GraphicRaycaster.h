#pragma once

#include "engine/core/math/Ray.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace engine {

class Canvas;

// Finds the elements of the canvas on its object under a screen point: every
// active element that is a raycast target, belongs to this canvas (not to a
// canvas nested in it), faces the viewer and whose rectangle contains the
// point, ordered topmost (drawn last) first. A canvas without a raycaster
// receives no pointer events.
class GraphicRaycaster final : public Component {
    ENGINE_TYPE(GraphicRaycaster, Component)
public:
    // Appends the hits at eventData.position to `results`.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);

    bool IgnoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool ignore) { ignoreReversedGraphics_ = ignore; }
    Canvas* GetCanvas() const;
    // Screen overlay canvases sort by their sort order before every canvas drawn by a camera.
    bool IsOverlay() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<GraphicRaycaster>& t);

private:
    bool ignoreReversedGraphics_ = true;
};

} // namespace engine

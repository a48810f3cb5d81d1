/*
 * Answers which graphics of one canvas lie under a screen point. While enabled, the component is
 * registered with UISystem. Raycast turns the point into a ray, walks the canvas's objects parent
 * first, tests each eligible graphic's rectangle and appends the hits to the caller's list,
 * highest depth first. The canvas is looked up on the same object at each call, so a missing or
 * disabled one just yields no hits.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <limits>

namespace engine {

ENGINE_REGISTER(GraphicRaycaster)

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& t) {
    t.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics_);
}

void GraphicRaycaster::OnEnable() {
    UISystem::Get().AddRaycaster(*this);
}

void GraphicRaycaster::OnDisable() {
    UISystem::Get().RemoveRaycaster(*this);
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return Object().GetComponent<Canvas>();
}

Camera* GraphicRaycaster::EventCamera() const {
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

bool GraphicRaycaster::IsOverlay() const {
    Canvas* canvas = GetCanvas();
    return canvas && canvas->IsDrawnAsOverlay();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const bool overlay = canvas->IsDrawnAsOverlay();
    // A null camera stands for the overlay case: the camera checks below are skipped, the distance
    // stays unlimited and the view direction stays the default forward.
    const Camera* camera = overlay ? nullptr : canvas->EventCamera();
    float maxDistance = std::numeric_limits<float>::infinity();
    Vector3 viewForward = Vector3::Forward();
    const Ray ray = RectTransformUtility::ScreenPointToRay(camera, eventData.position);
    if (camera) {
        if (!camera->PixelRect().Contains(eventData.position)) return; // outside the camera's view
        viewForward = camera->Object().Forward();
        // The ray starts on the near plane; past the far plane nothing is drawn.
        const float along = Vector3::Dot(ray.direction, viewForward);
        // Converts the depth between the clip planes into a length along this ray, which is longer
        // for a slanted one: with near 1, far 100 and a dot product of 0.5 the limit is 99 / 0.5 =
        // 198.
        if (along > 0.0f) maxDistance = (camera->FarClipPlane() - camera->NearClipPlane()) / along;
    }

    struct Hit {
        Graphic* graphic;
        int depth;
        float distance;
        Vector3 point;
    };
    std::vector<Hit> hits;
    int depth = 0;
    // The canvas's elements in drawing order; a nested canvas draws (and is hit) on its own.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        // Leaves out the whole subtree, so graphics under an inactive object use up no depth
        // numbers.
        if (!o.ActiveInHierarchy()) return;
        // The canvas's own object must be exempt, or the walk would end at its root. A disabled
        // nested canvas doesn't stop the walk, so its graphics count as this canvas's.
        if (&o != &canvas->Object())
            if (Canvas* nested = o.GetComponent<Canvas>(); nested && nested->Enabled()) return;
        for (Graphic* g : o.GetComponents<Graphic>()) {
            // Counted before the filters, so depth reflects drawing order and not hit order. With
            // a panel, a label that is no raycast target and a button, the depths are 0, 1 and 2,
            // and the hits come out as 2, then 0.
            const int d = depth++;
            if (!g->IsActiveAndEnabled() || !g->RaycastTarget()) continue;
            // A product of 0 is an element seen edge-on; it is left out along with those facing
            // away.
            if (ignoreReversedGraphics_ && Vector3::Dot(viewForward, o.Forward()) <= 0.0f) continue;
            Vector3 point;
            float distance = 0.0f;
            if (!RectTransformUtility::RayHitsRectangle(g->GetRectTransform(), ray, point, distance) ||
                distance > maxDistance)
                continue;
            hits.push_back({g, d, overlay ? 0.0f : distance, point});
        }
        for (SceneObject* child : o.Children()) self(self, *child);
    };
    visit(visit, canvas->Object());
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

    for (const Hit& h : hits) {
        RaycastResult r;
        r.gameObject = Ref<SceneObject>(&h.graphic->Object());
        r.module = this;
        r.distance = h.distance;
        // The list may already hold hits of other raycasters, so the index runs on from them:
        // after three earlier results the first one here gets 3.
        r.index = static_cast<int>(results.size());
        r.depth = h.depth;
        r.sortingOrder = canvas->SortingOrder();
        r.worldPosition = h.point;
        r.worldNormal = -h.graphic->Object().Forward();
        r.screenPosition = eventData.position;
        results.push_back(r);
    }
}

} // namespace engine

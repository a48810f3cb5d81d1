#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"

#include <array>

namespace engine {

// The rectangle of a user-interface element, laid out inside its parent's
// rectangle. Position, rotation and scale are the scene object's own local
// transform; this component adds the anchors (a region of the parent's
// rectangle, in parent fractions), the pivot (the point of the element that
// its local position places, in fractions of its own size) and the size
// delta (the size beyond the anchor region):
//   size = parent size * (anchorMax - anchorMin) + sizeDelta
//   anchored position = local position - the anchor reference point, the point
//   of the parent's rectangle found by interpolating the anchors by the pivot.
// When a rectangle changes size or pivot its children keep their anchored
// positions, so an element anchored to a corner follows that corner.
//
// In content "anchoredPosition" places the element inside its parent once the
// hierarchy is built; a position given explicitly afterwards (Instantiate at a
// point, moving it) wins.
class RectTransform final : public Component {
    ENGINE_TYPE(RectTransform, Component)
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The rectangle of an object, added when it has none.
    static RectTransform& Of(SceneObject& object);

    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    // The lower-left corner relative to the lower-left anchor, and the upper-right to the upper-right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& v);

    // The rectangle in local space: its minimum corner is -pivot * size.
    Rect GetRect() const;
    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Makes the size along an axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, `size` long across that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle of the parent object, or null when it has none.
    RectTransform* ParentRect() const;

    void Awake() override;
    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend class AnchoredPositionField;

    Rect ParentRectValue() const;
    Rect RectIn(const Rect& parentRect) const;
    Vector2 ReferenceIn(const Rect& parentRect) const;
    // Places a content anchored position once, unless the object was moved since it was read.
    void ResolvePending() const;
    void SetLocalXY(const Vector2& xy) const;
    // Changes the anchors, pivot or size with `change`, keeping the anchored position.
    template <class F>
    void Modify(F&& change);
    void OnRectChanged(const Rect& before, const Rect& after);
    void OnParentRectChanged(const Rect& oldParent, const Rect& newParent);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};

    mutable bool hasPending_ = false;
    Vector2 pendingAnchored_;
    Vector3 pendingBase_; // the local position when the anchored position was read
};

} // namespace engine

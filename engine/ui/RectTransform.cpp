/*
 * Computes rectangles on demand from the parent's rectangle, and keeps the scene object's local
 * position in step when the inputs change. Changes to anchors, pivot or size go through Modify,
 * which holds the anchored position and passes the old and new rectangles down to the children. A
 * position loaded from content waits as pending state until Awake, or an earlier call that needs
 * it, resolves it against the parent. Setting an anchored position directly drops the pending one.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER(RectTransform)

// "anchoredPosition" in content: kept until the hierarchy exists, then placed
// relative to the parent's rectangle (see ResolvePending).
class AnchoredPositionField final : public FieldInfo {
public:
    AnchoredPositionField() : FieldInfo("anchoredPosition") {}
    std::string TypeName() const override { return FieldTraits<Vector2>::Name(); }
    void Load(void* instance, const nlohmann::json& value, LoadContext& ctx) const override {
        auto* rt = static_cast<RectTransform*>(instance);
        FieldTraits<Vector2>::Load(rt->pendingAnchored_, value, ctx);
        // The local position at load time is the mark by which ResolvePending later tells whether
        // the object was moved.
        rt->pendingBase_ = rt->Object().LocalPosition();
        rt->hasPending_ = true;
    }
    // A pending position is copied unresolved, along with its base, so the copy resolves it
    // against its own parent.
    void Copy(const void* src, void* dst, const CopyContext&) const override {
        const auto* from = static_cast<const RectTransform*>(src);
        auto* to = static_cast<RectTransform*>(dst);
        to->hasPending_ = from->hasPending_;
        to->pendingAnchored_ = from->pendingAnchored_;
        to->pendingBase_ = from->pendingBase_;
    }
    // AnchoredPosition resolves a pending position first, so saving can move the object.
    nlohmann::json Save(const void* instance) const override {
        return FieldTraits<Vector2>::Save(static_cast<const RectTransform*>(instance)->AnchoredPosition());
    }
};

namespace {
// The custom field joins the declared ones once the type is registered.
[[maybe_unused]] const bool anchoredFieldAdded = [] {
    // Namespace-scope variables in one source file are initialised from top to bottom, so this has
    // to stay below the registration.
    auto& info = const_cast<TypeInfo&>(RectTransform::StaticType());
    info.fields_.push_back(std::make_unique<AnchoredPositionField>());
    return true;
}();
} // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    ResolvePending();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Without a parent rectangle a default Rect stands in for it.
Rect RectTransform::ParentRectValue() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect();
}

// For a parent 800 wide, anchors 0.25 and 0.75 and a size delta of 20, the width is 800 * 0.5 + 20
// = 420. A pivot of 0.5 then puts the left side at -210.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_ * size, size);
}

// The result is in the parent's local space, the same space as this object's local position, so
// the two can be subtracted.
Vector2 RectTransform::ReferenceIn(const Rect& parentRect) const {
    const Vector2 anchor =
        anchorMin_ + (anchorMax_ - anchorMin_) * pivot_; // the anchors interpolated by the pivot
    return parentRect.position() + parentRect.size() * anchor;
}

void RectTransform::ResolvePending() const {
    if (!hasPending_) return;
    // Cleared before the check below, so a position that is discarded is not tried again later.
    hasPending_ = false;
    if (Object().LocalPosition() != pendingBase_) return; // placed explicitly since
    SetLocalXY(ReferenceIn(ParentRectValue()) + pendingAnchored_);
}

// Const because it writes to the scene object and not to this component, which lets the const
// ResolvePending use it. The z coordinate is kept.
void RectTransform::SetLocalXY(const Vector2& xy) const {
    const Vector3& p = Object().LocalPosition();
    if (p.x == xy.x && p.y == xy.y) return;
    Object().SetLocalPosition(Vector3(xy.x, xy.y, p.z));
}

// Nothing is cached: each call walks up the chain of parent rectangles.
Rect RectTransform::GetRect() const {
    return RectIn(ParentRectValue());
}

Vector2 RectTransform::AnchoredPosition() const {
    ResolvePending();
    return Vector2(Object().LocalPosition()) - ReferenceIn(ParentRectValue());
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    hasPending_ = false;
    SetLocalXY(ReferenceIn(ParentRectValue()) + v);
}

Vector3 RectTransform::AnchoredPosition3D() const {
    const Vector2 a = AnchoredPosition();
    return Vector3(a.x, a.y, Object().LocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
    hasPending_ = false;
    const Vector2 xy = ReferenceIn(ParentRectValue()) + Vector2(v);
    Object().SetLocalPosition(Vector3(xy.x, xy.y, v.z));
}

template <class F>
void RectTransform::Modify(F&& change) {
    // A pending position must be placed first, or the anchored position measured below would come
    // from the old local position.
    ResolvePending();
    const Rect parent = ParentRectValue();
    const Vector2 anchored = Vector2(Object().LocalPosition()) - ReferenceIn(parent);
    const Rect before = RectIn(parent);
    change();
    // The reference point may have moved. In a parent spanning -400 to 400, with pivot 0.5 and
    // both anchors at 0.5, lowering the minimum anchor to 0 moves it from 0 to -200, so an
    // anchored position of 10 goes from local 10 to -190.
    SetLocalXY(ReferenceIn(parent) + anchored);
    const Rect after = RectIn(parent);
    if (before != after) OnRectChanged(before, after);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Modify([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    Modify([&] { anchorMax_ = v; });
}

void RectTransform::SetPivot(const Vector2& v) {
    Modify([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    Modify([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

// Moves the lower-left corner and leaves the upper-right where it is. With pivot 0.5, size delta
// 100 and anchored position 0, the offset is -50; setting -30 gives size delta 80 and anchored
// position 10, so the upper offset stays at 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
    const Vector2 offset = v - OffsetMin();
    const Vector2 anchored = AnchoredPosition() + offset * (Vector2::One() - pivot_);
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchored);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (Vector2::One() - pivot_);
}

// The mirror case: the position moves by the pivot's share of the growth, so with pivot 0 only the
// size changes.
void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 offset = v - OffsetMax();
    const Vector2 anchored = AnchoredPosition() + offset * pivot_;
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchored);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The corners depend on the local position only through TransformPoint, so it has to be
    // settled before that call.
    ResolvePending();
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& c : corners) c = Object().TransformPoint(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Rect parent = ParentRectValue();
    Vector2 delta = sizeDelta_;
    // The size formula solved for the delta: 600 wide in an 800 wide parent with anchors 0 and 1
    // needs -200.
    delta[i] = size - parent.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    const bool fromMax = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_, aMax = anchorMax_, delta = sizeDelta_;
    aMin[i] = anchor;
    aMax[i] = anchor;
    delta[i] = size;
    // One Modify for all three values, so the children are told once and never see a half-changed
    // rectangle.
    Modify([&] {
        anchorMin_ = aMin;
        anchorMax_ = aMax;
        sizeDelta_ = delta;
    });
    Vector2 anchored = AnchoredPosition();
    // The pivot is placed, not the edge: inset 10 and size 100 with pivot 0.5 give 60 from the
    // left or bottom, and -60 from the right or top.
    anchored[i] = fromMax ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    SetAnchoredPosition(anchored);
}

// This element's old and new rectangles become the parent rectangles of its children. A child
// without a RectTransform ends the walk on its branch.
void RectTransform::OnRectChanged(const Rect& before, const Rect& after) {
    for (Graphic* g : Object().GetComponents<Graphic>()) g->SetVerticesDirty();
    for (SceneObject* child : Object().Children())
        if (auto* rt = child->GetComponent<RectTransform>()) rt->OnParentRectChanged(before, after);
}

// The parent already has its new values here, so the old rectangle can only be worked out from the
// one passed in.
void RectTransform::OnParentRectChanged(const Rect& oldParent, const Rect& newParent) {
    const Rect before = RectIn(oldParent);
    // Moving an object with a pending position would make it differ from its base, and
    // ResolvePending would then discard that position.
    if (!hasPending_) {
        // Keep the anchored position: move with the anchor reference point.
        const Vector2 shift = ReferenceIn(newParent) - ReferenceIn(oldParent);
        if (shift != Vector2::Zero()) SetLocalXY(Vector2(Object().LocalPosition()) + shift);
    }
    const Rect after = RectIn(newParent);
    // An element whose anchors coincide keeps its size when the parent grows, so the walk stops
    // there.
    if (before != after) OnRectChanged(before, after);
}

} // namespace engine

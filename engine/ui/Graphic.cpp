/*
 * Keeps an element's mesh in step with its state by a dirty flag and a rebuild queue. A change
 * calls SetVerticesDirty, which queues the element with UISystem once; RebuildMesh later clears
 * the flag, fills a fresh mesh through OnPopulateMesh, lets the mesh effects alter it and stores
 * the result.
 */
#include "engine/ui/Graphic.h"

#include "engine/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER(Graphic)

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color_);
    t.Field("raycastTarget", &Graphic::raycastTarget_);
}

void Graphic::SetColor(const Color& color) {
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(Object());
}

Canvas* Graphic::GetCanvas() const {
    for (SceneObject* o = &Object(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

void Graphic::SetVerticesDirty() {
    // A set flag means the rebuild is already asked for, so ten changes in a frame queue the
    // element once.
    if (verticesDirty_) return;
    verticesDirty_ = true;
    if (!Object().IsTemplate()) UISystem::Get().QueueRebuild(*this);
}

void Graphic::RebuildMesh() {
    // Cleared before the geometry is built, so a change made by an effect during the rebuild can
    // queue another one.
    verticesDirty_ = false;
    VertexHelper vh;
    // A disabled element starts from an empty mesh, which is how its old geometry goes away after
    // OnDisable.
    if (IsActiveAndEnabled()) OnPopulateMesh(vh);
    // Every effect is called, enabled or not: each decides for itself (its IsActive).
    for (BaseMeshEffect* effect : Object().GetComponents<BaseMeshEffect>())
        World::Guard(effect, "ModifyMesh", [&] { effect->ModifyMesh(vh); });
    mesh_ = std::move(vh);
}

void Graphic::OnEnable() {
    GetRectTransform();
    // Resets the flag so that the next call really queues. A flag set while the object was a
    // template has no queue entry behind it and would make SetVerticesDirty return early.
    verticesDirty_ = false;
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    SetVerticesDirty();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform().GetRect();
    AddQuad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), color_);
}

void Graphic::AddQuad(VertexHelper& vh, float xMin, float yMin, float xMax, float yMax, const Color& color,
                      float u0, float v0, float u1, float v1) const {
    vh.AddUIVertexQuad(
        {UIVertex{{xMin, yMin, 0.0f}, color, {u0, v0}}, UIVertex{{xMin, yMax, 0.0f}, color, {u0, v1}},
         UIVertex{{xMax, yMax, 0.0f}, color, {u1, v1}}, UIVertex{{xMax, yMin, 0.0f}, color, {u1, v0}}});
}

} // namespace engine

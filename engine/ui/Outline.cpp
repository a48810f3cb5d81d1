/*
 * Builds the outline by rewriting the mesh it is handed: the triangles are read out, copied with
 * new positions and colours, and put back with the originals. The setters only store a value that
 * differs and mark the graphic dirty. ModifyMesh reads the stored values when it runs.
 */
#include "engine/ui/Outline.h"

#include "engine/scene/TypeRegistration.h"
#include "engine/ui/SetProperty.h"

#include <vector>

namespace engine {

ENGINE_REGISTER(Outline)

void Outline::Reflect(TypeBuilder<Outline>& t) {
    t.Field("effectColor", &Outline::effectColor_);
    t.Field("effectDistance", &Outline::effectDistance_);
    t.Field("useGraphicAlpha", &Outline::useGraphicAlpha_);
}

void Outline::SetEffectColor(const Color& color) {
    if (SetProperty(effectColor_, color)) SetGraphicDirty();
}

void Outline::SetEffectDistance(const Vector2& distance) {
    if (SetProperty(effectDistance_, distance)) SetGraphicDirty();
}

void Outline::SetUseGraphicAlpha(bool use) {
    if (SetProperty(useGraphicAlpha_, use)) SetGraphicDirty();
}

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex> original;
    vh.GetUIVertexStream(original);
    std::vector<UIVertex> stream;
    stream.reserve(original.size() * 5);
    const float dx = effectDistance_.x, dy = effectDistance_.y;
    // With distance (3, 2) the shifts are (3, 2), (3, -2), (-3, 2) and (-3, -2), so the signs of
    // the distance don't change the outline.
    for (const Vector2 shift : {Vector2(dx, dy), Vector2(dx, -dy), Vector2(-dx, dy), Vector2(-dx, -dy)}) {
        for (UIVertex v : original) {
            v.position.x += shift.x;
            v.position.y += shift.y;
            const float alpha = useGraphicAlpha_ ? effectColor_.a * v.color.a : effectColor_.a;
            v.color = Color(effectColor_.r, effectColor_.g, effectColor_.b, alpha);
            stream.push_back(v);
        }
    }
    // Triangles of one mesh draw in order, so the originals go last to cover the copies.
    stream.insert(stream.end(), original.begin(), original.end());
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace engine

#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

// Draws an element (usually a text) with an outline: four copies of its mesh
// in the effect colour, shifted by the effect distance diagonally, beneath
// the element's own mesh.
class Outline final : public BaseMeshEffect {
    ENGINE_TYPE(Outline, BaseMeshEffect)
public:
    const Color& EffectColor() const { return effectColor_; }
    void SetEffectColor(const Color& color);
    const Vector2& EffectDistance() const { return effectDistance_; }
    void SetEffectDistance(const Vector2& distance);
    // With it, each copy's alpha is the effect colour's times the vertex's own.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& vh) override;
    static void Reflect(TypeBuilder<Outline>& t);

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

} // namespace engine

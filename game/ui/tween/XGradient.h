#pragma once

#include "engine/core/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

// Colours a user-interface element's mesh with a vertical gradient, from
// `bottomColor` at its lowest vertex to `topColor` at its highest. A colour
// tween on the same object drives the top colour, an alpha tween the alpha of
// both, each time the mesh is rebuilt. Colours are 8 bits per channel.
class XGradient : public engine::BaseMeshEffect {
    ENGINE_TYPE(XGradient, engine::BaseMeshEffect)
public:
    engine::Color topColor = engine::Color::White();
    engine::Color bottomColor = engine::Color::Black();

    // An element whose vertices all lie at one height takes the top colour.
    void ModifyMesh(engine::VertexHelper& vh) override;

    // The colour as 8 bits per channel would hold it.
    static engine::Color To32(const engine::Color& c);

    static void Reflect(engine::TypeBuilder<XGradient>& t);
};

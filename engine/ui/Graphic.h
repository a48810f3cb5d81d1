#pragma once

#include "engine/core/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"

#include <memory>

namespace engine {

class Canvas;
class RectTransform;
class Texture;

// Base of the visible user-interface elements (images, raw images, texts).
// Nothing is drawn: an element keeps its colour and, whenever it changes, the
// mesh that drawing would use (rebuilt at the end of the frame, after the
// mesh effects on its object have modified it), so tests read what a player
// would see. An element under a canvas with a raycaster receives pointer
// events over its rectangle while it is a raycast target.
class Graphic : public Component {
    ENGINE_TYPE(Graphic, Component)
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // The tint drawing applies on top of the colour (a toggle's mark fades through it).
    const Color& RendererColor() const { return rendererColor_; }
    void SetRendererColor(const Color& color) { rendererColor_ = color; }

    // The texture drawing would use: the image's sprite's, the raw image's; none for a plain element.
    virtual std::shared_ptr<Texture> MainTexture() const { return nullptr; }

    RectTransform& GetRectTransform() const;
    // The nearest enabled canvas above (or on) the element's object, or null.
    Canvas* GetCanvas() const;

    // Asks for the mesh to be rebuilt at the end of the frame.
    void SetVerticesDirty();
    bool IsVerticesDirty() const { return verticesDirty_; }
    // Builds the mesh now: the element's own geometry, then every mesh effect on its object in order.
    void RebuildMesh();
    // The mesh as last built.
    const VertexHelper& Mesh() const { return mesh_; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    // The element's own geometry; the base is one quad over the rectangle in the element's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // A quad from (xMin, yMin) to (xMax, yMax) with texture coordinates from (u0, v0) to (u1, v1).
    void AddQuad(VertexHelper& vh, float xMin, float yMin, float xMax, float yMax, const Color& color,
                 float u0 = 0.0f, float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f) const;

    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    Color rendererColor_ = Color::White();
    bool verticesDirty_ = false;
    VertexHelper mesh_;
};

} // namespace engine

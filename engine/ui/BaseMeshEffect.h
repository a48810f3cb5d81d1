#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Base of the components that change the mesh of the user-interface element
// on their object (outlines, gradients). ModifyMesh is called every time the
// element's mesh is rebuilt, whether or not the effect is enabled: an effect
// that should only act while enabled tests IsActive() itself.
class BaseMeshEffect : public Component {
    ENGINE_TYPE(BaseMeshEffect, Component)
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

    bool IsActive() const { return IsActiveAndEnabled(); }
    // The element on the same object, or null.
    Graphic* GetGraphic() const;

    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
    static void Reflect(TypeBuilder<BaseMeshEffect>&) {}

protected:
    // Asks the element to rebuild its mesh (after a setting of the effect changed).
    void SetGraphicDirty() const;
};

} // namespace engine

#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

#include <memory>

namespace engine {

// The lens flares of a camera: on while enabled.
class FlareLayer : public Component {
    ENGINE_TYPE(FlareLayer, Component)
public:
    static void Reflect(TypeBuilder<FlareLayer>&) {}
};

// A sky of a camera's own, instead of the scene's.
class Skybox : public Component {
    ENGINE_TYPE(Skybox, Component)
public:
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    static void Reflect(TypeBuilder<Skybox>& t) { t.Field("material", &Skybox::material_); }

private:
    std::shared_ptr<Material> material_;
};

} // namespace engine

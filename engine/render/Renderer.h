#pragma once

#include "engine/core/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <vector>

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

template <>
struct EnumNames<ShadowCastingMode> {
    static constexpr std::pair<const char*, ShadowCastingMode> values[] = {
        {"Off", ShadowCastingMode::Off},
        {"On", ShadowCastingMode::On},
        {"TwoSided", ShadowCastingMode::TwoSided},
        {"ShadowsOnly", ShadowCastingMode::ShadowsOnly},
    };
};

// Base of the components that would draw something: a box in the object's
// space ("bounds" in content), material slots ("materials": resource paths)
// and the visibility that rendering would report.
//
// IsVisible() is computed at the end of every frame, after LateUpdate: true
// when the renderer is enabled on an active object and its world bounds meet
// the view of some enabled camera whose culling mask holds the object's layer.
// The fixed steps and updates of the next frame read that value.
//
// Materials: SharedMaterial()/SharedMaterials() are the assets themselves, as
// shared by every renderer that uses them. GetMaterial()/GetMaterials() give
// this renderer its own copies on first use (named "<name> (Instance)"), which
// later calls return again; SetSharedMaterial puts a shared one back.
class Renderer : public Component {
    ENGINE_TYPE(Renderer, Component)
public:
    // The box in world space (the local box's corners through the transform).
    Bounds GetBounds() const;
    // The box in the space of BoundsSpace().
    virtual Bounds LocalBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& b) { localBounds_ = b; }
    bool IsVisible() const { return visible_; }

    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of slot 0 (made on first use); null when slot 0 is empty.
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool value) { receiveShadows_ = value; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Renderer>& t);

protected:
    // The object whose transform places LocalBounds() (this object unless a subclass says otherwise).
    virtual const SceneObject& BoundsSpace() const;

private:
    friend class RenderSystem;
    Bounds localBounds_{Vector3::Zero(), Vector3::One()};
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownCopy_;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    bool visible_ = false;
};

class MeshRenderer : public Renderer {
    ENGINE_TYPE(MeshRenderer, Renderer)
public:
    static void Reflect(TypeBuilder<MeshRenderer>&) {}
};

// A mesh deformed by a rig. Its bounds are given in the space of its root bone
// when it has one ("rootBone": a reference), else in its own object's space.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_TYPE(SkinnedMeshRenderer, Renderer)
public:
    SceneObject* RootBone() const { return rootBone_.Get(); }
    void SetRootBone(SceneObject* bone) { rootBone_ = bone; }
    // The bones the mesh is skinned to (a missing one reads as null).
    const std::vector<Ref<SceneObject>>& Bones() const { return bones_; }
    void SetBones(std::vector<Ref<SceneObject>> bones) { bones_ = std::move(bones); }
    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);

protected:
    const SceneObject& BoundsSpace() const override;

private:
    Ref<SceneObject> rootBone_;
    std::vector<Ref<SceneObject>> bones_;
};

} // namespace engine

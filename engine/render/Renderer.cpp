/*
 * Gives drawable components their world box, their material slots and their place in the
 * RenderSystem. Enabling registers a renderer and disabling removes it, and in between the system
 * writes its visibility. Each slot in materials_ has a flag in ownCopy_ telling whether this
 * renderer already has its own material there; the getters for own materials copy only unflagged
 * slots.
 */
#include "engine/render/Renderer.h"

#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace engine {

ENGINE_REGISTER(Renderer)
ENGINE_REGISTER(MeshRenderer)
ENGINE_REGISTER(SkinnedMeshRenderer)

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    // The copy flags and visibility are left out, being state of the running renderer and not
    // content.
    t.Field("bounds", &Renderer::localBounds_);
    t.Field("materials", &Renderer::materials_);
    t.Field("shadowCastingMode", &Renderer::shadowCasting_);
    t.Field("receiveShadows", &Renderer::receiveShadows_);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Field("rootBone", &SkinnedMeshRenderer::rootBone_);
    t.Field("bones", &SkinnedMeshRenderer::bones_);
}

void Renderer::OnEnable() {
    World::Current().System<RenderSystem>().AddRenderer(*this);
}

void Renderer::OnDisable() {
    // Once removed, the renderer gets no more visibility updates, so a stale true would stay. The
    // world and system are looked up in forms that may give null, so disabling also works when
    // either is gone.
    visible_ = false;
    if (World* w = World::TryCurrent())
        if (auto* s = w->FindSystem<RenderSystem>()) s->RemoveRenderer(*this);
}

const SceneObject& Renderer::BoundsSpace() const {
    return Object();
}

const SceneObject& SkinnedMeshRenderer::BoundsSpace() const {
    if (const SceneObject* bone = rootBone_.Get()) return *bone;
    return Object();
}

Bounds Renderer::GetBounds() const {
    const Bounds local = LocalBounds();
    const Matrix4x4& m = BoundsSpace().LocalToWorldMatrix();
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    // The world box of a transformed box: each axis takes the absolute matrix row against the extents.
    Vector3 e;
    // Turned 45 degrees about z, a box with extents of 1 has a first row of about 0.707, -0.707,
    // 0, giving an x extent of 1.414.
    for (int row = 0; row < 3; ++row)
        e[row] = std::abs(m(row, 0)) * local.extents.x + std::abs(m(row, 1)) * local.extents.y +
                 std::abs(m(row, 2)) * local.extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    // Content can fill materials_ without touching the flags, so they are brought to the same
    // length before indexing. Flags of other slots survive.
    ownCopy_.resize(materials_.size(), false);
    materials_[0] = std::move(material);
    ownCopy_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    ownCopy_.resize(materials_.size(), false);
    if (!ownCopy_[0]) {
        // The copy replaces the asset in the slot, so SharedMaterial returns the copy from now on
        // too.
        materials_[0] = Material::Instantiate(*materials_[0], materials_[0]->Name() + " (Instance)");
        ownCopy_[0] = true;
    }
    return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which ensures slot 0 exists but clears its flag. With it set,
    // GetMaterial returns this very object without copying.
    ownCopy_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    ownCopy_.resize(materials_.size(), false);
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // With slots holding an own copy, an asset and null, only the second is copied; the null
        // one stays unflagged, so a material put there later is still copied.
        if (ownCopy_[i] || !materials_[i]) continue;
        materials_[i] = Material::Instantiate(*materials_[i], materials_[i]->Name() + " (Instance)");
        ownCopy_[i] = true;
    }
    return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownCopy_.assign(materials_.size(), true);
}

} // namespace engine

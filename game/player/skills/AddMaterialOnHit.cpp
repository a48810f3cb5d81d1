/*
 * Draws a second copy of a creature's renderer with an overlay material and takes it away again.
 * UpdateMaterial builds it: it collects the fades on this object, duplicates the parent's
 * renderer, makes a material instance for the duplicate and hands that instance to the fades.
 * Update counts how long the watched settings stay invisible and then destroys this object.
 * OnDestroy removes the duplicate, which hangs beside the parent and not below this object, and
 * unfreezes the creature. GetDefaultMaterialQueue reads the instance, so UpdateMaterial has to run
 * before it.
 */
#include "game/player/skills/AddMaterialOnHit.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "platform/vfx/FadeInOutShaderColor.h"
#include "platform/vfx/FadeInOutShaderFloat.h"

ENGINE_REGISTER(AddMaterialOnHit)

void AddMaterialOnHit::Reflect(engine::TypeBuilder<AddMaterialOnHit>& t) {
    t.Field("RemoveAfterTime", &AddMaterialOnHit::RemoveAfterTime);
    t.Field("RemoveWhenDisable", &AddMaterialOnHit::RemoveWhenDisable);
    t.Field("EffectSettings", &AddMaterialOnHit::EffectSettings);
    t.Field("Material", &AddMaterialOnHit::Material);
    t.Field("UsePointMatrixTransform", &AddMaterialOnHit::UsePointMatrixTransform);
    t.Field("TransformScale", &AddMaterialOnHit::TransformScale);
    t.Field("materialQueue", &AddMaterialOnHit::materialQueue);
}

namespace {
// A renderer like `original` on a new object beside it (same parent and local
// place), without the original's children or other components.
engine::Renderer& DuplicateRenderer(const engine::Renderer& original) {
    const engine::SceneObject& from = original.Object();
    engine::SceneObject* copy = engine::SceneObject::Create(from.Name() + "(Clone)");
    copy->SetParent(from.Parent(), false);
    copy->SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    copy->SetLocalScale(from.LocalScale());
    copy->SetLayer(from.Layer());
    // Added by the original's runtime type, so a skinned original gives a skinned copy; the
    // static_cast below rests on that.
    auto& renderer = *static_cast<engine::Renderer*>(copy->AddComponent(original.GetType()));
    renderer.SetLocalBounds(original.LocalBounds());
    if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(&original))
        static_cast<engine::SkinnedMeshRenderer&>(renderer).SetRootBone(skinned->RootBone());
    return renderer;
}
} // namespace

void AddMaterialOnHit::UpdateMaterial(engine::SceneObject* target) {
    // The target is only a gate: the renderer to cover comes from this object's parent.
    if (!target) return;
    if (!RemoveWhenDisable) engine::Destroy(&Object(), RemoveAfterTime);

    // Emptied first, so that a repeated call does not list the same fade twice.
    fadeInOutShaderColor.clear();
    fadeInOutShaderFloat.clear();
    for (auto* fade : Object().GetComponents<platform::vfx::FadeInOutShaderColor>())
        fadeInOutShaderColor.emplace_back(fade);
    for (auto* fade : Object().GetComponents<platform::vfx::FadeInOutShaderFloat>())
        fadeInOutShaderFloat.emplace_back(fade);

    engine::SceneObject& parent = engine::Require(Object().Parent(), "the ice overlay's parent");
    const engine::Renderer& creatureRenderer =
        engine::Require(parent.GetComponent<engine::Renderer>(), "the renderer under the ice overlay");
    engine::Renderer& duplicate = DuplicateRenderer(creatureRenderer);
    renderParent = &duplicate.Object();

    // The queue and the fades act on this instance, which leaves the shared Material asset as it
    // is.
    instanceMat =
        engine::Material::Instantiate(engine::Require(Material.get(), "the ice overlay's Material"));
    // -1 keeps the queue that the material brings along.
    if (materialQueue != -1) instanceMat->SetRenderQueue(materialQueue);
    // Slot 0 the overlay, slot 1 the creature's second material (its eyes), no more.
    const auto& own = creatureRenderer.SharedMaterials();
    // At least one slot, so a renderer without materials still gets the overlay. With four
    // materials of its own the result is overlay, own[1], null, null.
    std::vector<std::shared_ptr<engine::Material>> slots(std::max<std::size_t>(own.size(), 1));
    slots[0] = instanceMat;
    if (own.size() > 1) slots[1] = own[1];
    duplicate.SetSharedMaterials(std::move(slots));

    for (const auto& fade : fadeInOutShaderColor) fade->UpdateMaterial(instanceMat);
    for (const auto& fade : fadeInOutShaderFloat) fade->UpdateMaterial(instanceMat);
}

int AddMaterialOnHit::GetDefaultMaterialQueue() const {
    return engine::Require(instanceMat.get(), "the overlay material instance").RenderQueue();
}

void AddMaterialOnHit::Update() {
    const platform::vfx::EffectSettings* settings = EffectSettings.Get();
    if (!settings) return;
    if (settings->IsVisible()) {
        timeToDelete = 0.0f;
        return;
    }
    timeToDelete += engine::Time::DeltaTime();
    // Strictly greater: with RemoveAfterTime 5 and frames of 0.5 s, ten invisible frames reach 5.0
    // and the eleventh ends the overlay.
    if (timeToDelete > RemoveAfterTime) engine::Destroy(&Object());
}

void AddMaterialOnHit::OnDestroy() {
    engine::SceneObject* duplicate = renderParent.Get();
    // An overlay that was never applied has no duplicate, and it leaves the creature's frozen
    // state alone.
    if (!duplicate) return;
    engine::Destroy(duplicate);
    renderParent.Reset();
    // The overlay that froze the creature releases it as it goes.
    if (Creature* creature = Object().Root()->GetComponent<Creature>()) creature->Frozen(false);
}

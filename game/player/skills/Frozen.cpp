/*
 * Freezes the creatures around the object once, at its start, and then waits to remove itself.
 * FrozenEnemy takes the radius and layers from the effect settings, finds the creature on each
 * collider's root, freezes it and hangs an overlay on it. DestroySelf is scheduled by its
 * reflected name and ends only this area.
 */
#include "game/player/skills/Frozen.h"

#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/skills/AddMaterialOnHit.h"

ENGINE_REGISTER(Frozen)

void Frozen::Reflect(engine::TypeBuilder<Frozen>& t) {
    t.Field("Effect", &Frozen::Effect);
    t.Field("effectSetting", &Frozen::effectSetting);
    t.Field("destroyAfter", &Frozen::destroyAfter);
    t.Field("caster", &Frozen::caster);
    t.Method("DestroySelf", &Frozen::DestroySelf);
}

void Frozen::Start() {
    FrozenEnemy();
    Invoke("DestroySelf", destroyAfter);
}

void Frozen::DestroySelf() {
    engine::Destroy(&Object());
}

void Frozen::FrozenEnemy() {
    const platform::vfx::EffectSettings& settings =
        engine::Require(effectSetting.Get(), "the freeze area's effect settings");
    for (const engine::Ref<engine::Collider>& collider : engine::Physics::OverlapSphere(
             Object().Position(), settings.EffectRadius(), settings.GetLayerMask())) {
        if (!collider) continue;
        engine::SceneObject& root = *collider->Object().Root();
        Creature* creature = root.GetComponent<Creature>();
        // The player's creature is never frozen, whatever the layers: the area
        // starts at the caster, and a release hands a creature to its AI.
        if (!creature || creature->isFrozen || creature->IsFollower || creature->IsPlayer) continue;
        const std::vector<engine::Renderer*> renderers = root.GetComponentsInChildren<engine::Renderer>();
        // Freezing comes before the overlay check, so a creature without renderers, or an area
        // without an Effect, still freezes but gets no ice.
        creature->Frozen(true);
        if (renderers.empty() || !Effect) continue;
        engine::SceneObject* overlay = engine::Instantiate(*Effect, &renderers.front()->Object());
        // The overlay is a child of the first renderer's object, so a zero local position puts it
        // at that object's origin.
        overlay->SetLocalPosition(engine::Vector3::Zero());
        // The overlay's component receives the object of the collider that was met, which may be a
        // child of the creature's root.
        engine::Require(overlay->GetComponent<AddMaterialOnHit>(), "AddMaterialOnHit on the ice overlay")
            .UpdateMaterial(&collider->Object());
    }
}

/*
 * Applies a teleport skill in two steps: it places a scaled marker at the caster, then hands the
 * marker's Teleport to the map and opens the map panel. The jump itself is not made here.
 */
#include "game/player/skills/TeleportSkill.h"

#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/world/Teleport.h"
#include "game/ui/game/UIMainScene.h"
#include "game/ui/game/map/TeleportMiniMapClickEvent.h"

ENGINE_REGISTER(TeleportSkill)

void TeleportSkill::Reflect(engine::TypeBuilder<TeleportSkill>& t) {
    t.Field("effect", &TeleportSkill::effect);
    t.Field("TeleportSize", &TeleportSkill::TeleportSize);
}

void TeleportSkill::Apply(engine::SceneObject& caster, int, const engine::Vector3&) {
    // Without a template it warns and stops, so no map opens without a marker to serve.
    if (!effect) return WarnMissing("TeleportEffect");
    engine::SceneObject* marker =
        engine::Instantiate(*effect, caster.Position(), engine::Quaternion::Identity());
    marker->SetLocalScale(engine::Vector3::One() * TeleportSize);
    Teleport& teleport = engine::Require(marker->GetComponent<Teleport>(), "Teleport on the teleport marker");
    teleport.caster = &caster;
    UIMainScene& hub = engine::Require(UIMainScene::Instance.Get(), "UIMainScene.Instance (the game hub)");
    // The map gets its marker before the panel opens, so a click finds the new Teleport.
    if (TeleportMiniMapClickEvent* map = hub.miniMapClick.Get()) map->teleport = &teleport;
    hub.ShowPanel(std::string(UIMainScene::Panels::MiniMapPanel));
}

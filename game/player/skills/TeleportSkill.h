#pragma once

#include "engine/scene/Asset.h"
#include "game/player/skills/ScriptableSkill.h"

// Makes a teleport marker at the caster and opens the world map, on which the
// player picks where the marker sends the caster.
class TeleportSkill : public ScriptableSkill {
    ENGINE_TYPE(TeleportSkill, ScriptableSkill)
public:
    engine::AssetRef<engine::Template> effect; // its root carries a Teleport
    float TeleportSize = 1.0f;

    void Apply(engine::SceneObject& caster, int skillLevel, const engine::Vector3& lookAt) override;
    static void Reflect(engine::TypeBuilder<TeleportSkill>& t);
};

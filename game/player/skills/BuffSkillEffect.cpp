#include "game/player/skills/BuffSkillEffect.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(BuffSkillEffect)

void BuffSkillEffect::Reflect(engine::TypeBuilder<BuffSkillEffect>&) {}

void BuffSkillEffect::OnCollision(const engine::ContactPoint& hit, engine::SceneObject* sender) {
    SeamLog::Record("BuffSkillEffect.OnCollision",
                    "(" + engine::FormatFloat(hit.point.x) + ", " + engine::FormatFloat(hit.point.y) + ", " +
                        engine::FormatFloat(hit.point.z) + "), " + (sender ? sender->Name() : "none"));
}

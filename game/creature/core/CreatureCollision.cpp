// Contact damage, skill hits and blood.
#include "game/core/SeamLog.h"
#include "game/creature/core/Creature.h"
#include "game/player/skills/SkillDamage.h"

#include <string>

// Waits for the contact damage model (solid contact).
void Creature::ManageCollision(const engine::Collision& col, float pitch_max, float crouch_max,
                               const Sources& source, const Clip& pain, const Clip& Hit_jaw,
                               const Clip& Hit_head, const Clip& Hit_tail) {
    SeamLog::Record("Creature.ManageCollision", "contact");
}

// Waits for the contact damage model (trigger variant).
void Creature::ManageCollision(engine::Collider& col, float pitch_max, float crouch_max,
                               const Sources& source, const Clip& pain, const Clip& Hit_jaw,
                               const Clip& Hit_head, const Clip& Hit_tail) {
    SeamLog::Record("Creature.ManageCollision", "trigger");
}

// Waits for the skill-hit damage.
void Creature::OnParticleHit(const SkillDamage& skillHit) {
    SeamLog::Record("Creature.OnParticleHit", std::to_string(skillHit.damage));
}

// Waits for the blood effect.
void Creature::SpawnBlood(const engine::Vector3& position) {
    SeamLog::Record("Creature.SpawnBlood", Object().Name());
}

void Creature::OnCollisionExit(const engine::Collision&) {
    objCOL.Reset();
}

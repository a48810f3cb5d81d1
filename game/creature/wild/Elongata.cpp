#include "game/creature/wild/Elongata.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(Elongata)

void Elongata::Reflect(engine::TypeBuilder<Elongata>&) {}

bool Elongata::IsAttacking() const {
    SeamLog::Record("Elongata.IsAttacking", Object().Name());
    return false;
}

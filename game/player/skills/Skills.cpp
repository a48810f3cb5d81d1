#include "game/player/skills/Skills.h"

#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(Skills)

void Skills::Reflect(engine::TypeBuilder<Skills>&) {}

int Skills::GetBuffIndexByName(const std::string& buffName) {
    SeamLog::Record("Skills.GetBuffIndexByName", buffName);
    return -1;
}

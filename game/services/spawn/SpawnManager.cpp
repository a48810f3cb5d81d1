#include "game/services/spawn/SpawnManager.h"

#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/SeamLog.h"

ENGINE_REGISTER(SpawnManager)

engine::Ref<SpawnManager> SpawnManager::Instance;

void SpawnManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&SpawnManager::ResetRunValues)

void SpawnManager::Reflect(engine::TypeBuilder<SpawnManager>&) {}

void SpawnManager::Awake() {
    Instance = this;
}

namespace {
std::string Text(const engine::Vector3& v) {
    return "(" + engine::FormatFloat(v.x) + ", " + engine::FormatFloat(v.y) + ", " +
           engine::FormatFloat(v.z) + ")";
}
} // namespace

void SpawnManager::SpawnUI(const std::string& pickUpName, const std::string& pickUpHeader,
                           const std::string& pickUpDescription, const std::string& pickUpSound,
                           const std::string& icon) {
    SeamLog::Record("SpawnManager.SpawnUI", pickUpName + ", " + pickUpHeader + ", " + pickUpDescription +
                                                ", " + pickUpSound + ", " + icon);
}

void SpawnManager::SpawnInventoryItems(float health) {
    SeamLog::Record("SpawnManager.SpawnInventoryItems", engine::FormatFloat(health));
}

void SpawnManager::SpawnPickEffect(const std::string& pickName, const engine::Vector3& pickPos) {
    SeamLog::Record("SpawnManager.SpawnPickEffect", pickName + ", " + Text(pickPos));
}

void SpawnManager::SpawnBloodDecreased(const engine::Vector3& followPos, float offset, float value) {
    SeamLog::Record("SpawnManager.SpawnBloodDecreased",
                    Text(followPos) + ", " + engine::FormatFloat(offset) + ", " + engine::FormatFloat(value));
}

void SpawnManager::SpawnEffect(const engine::Vector3& pos, const std::string& path) {
    SeamLog::Record("SpawnManager.SpawnEffect", Text(pos) + ", " + path);
}

void SpawnManager::DespawnCall(engine::SceneObject* obj) {
    SeamLog::Record("SpawnManager.DespawnCall", obj ? obj->Name() : std::string("none"));
}

void SpawnManager::QuestSpawner(const std::string& Name, int number) {
    SeamLog::Record("SpawnManager.QuestSpawner", Name + ", " + std::to_string(number));
}

/*
 * Handles a portal entry in a single pass: filter the collider, check the setup, save, then load.
 * Both setup checks come before the first write, so a portal with a bad scene name or no spawn
 * points leaves the saved data as it was. The scene load comes last because the pieces and the
 * return position are taken from the scene being left.
 */
#include "game/services/world/PortalControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/building/BuildStorage.h"

ENGINE_REGISTER(PortalControl)

void PortalControl::Reflect(engine::TypeBuilder<PortalControl>& t) {
    t.Field("SceneName", &PortalControl::SceneName);
    t.Field("SpawnPoints", &PortalControl::SpawnPoints);
}

void PortalControl::OnTriggerEnter(engine::Collider& other) {
    if (used_ || other.Object().Layer() != engine::Layers::NameToLayer(SpawnManager::kPlayerLayer)) return;
    // Set before the checks, so a wrongly set up portal logs its error once and not again for each
    // further collider.
    used_ = true;
    const std::string where = "PortalControl '" + Object().Name() + "'";
    if (SceneName.empty() || !engine::SceneManager::Exists(SceneName)) {
        engine::Log::Error(where + ": no scene named '" + SceneName + "'; nothing saved or loaded");
        return;
    }
    if (SpawnPoints.empty()) {
        engine::Log::Error(where + ": no spawn point to return to; nothing saved or loaded");
        return;
    }
    if (auto* storage = platform::building::BuildStorage::Instance()) storage->Save();
    // The integer range leaves out its upper bound: three spawn points give an index of 0, 1 or 2.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(SpawnPoints.size())));
    engine::SceneObject& point = engine::Require(SpawnPoints[pick].Get(), "PortalControl.SpawnPoints entry");
    // The creature that entered, else the player's.
    const Creature* creature = other.Object().Root()->GetComponent<Creature>();
    if (!creature && Player::Instance) creature = Player::Instance->PlayerCreature.Get();
    // With no creature the size is 0 and the clamp raises it to 1. A size of 4 puts the return
    // position 4 units in front of the point, and a size of 20 is cut to 15.
    const float size = creature ? creature->withersSize : 0.0f;
    const float distance = engine::Mathf::Clamp(size, kMinReturnDistance, kMaxReturnDistance);
    PrefsKey::SaveData(point.Position() + point.Forward() * distance, point.Rotation(), false, true);
    engine::SceneManager::LoadScene(SceneName);
}

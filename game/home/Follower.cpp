/*
 * Handles the one-time meeting of player and partner: two early returns filter the touching
 * collider, and what follows switches this trigger off and hands the partner over.
 */
#include "game/home/Follower.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"

ENGINE_REGISTER(Follower)

void Follower::Reflect(engine::TypeBuilder<Follower>& t) {
    t.Field("CreatureSet", &Follower::CreatureSet);
    t.Field("ColSet", &Follower::ColSet);
}

void Follower::OnTriggerEnter(engine::Collider& other) {
    // The tag and Creature are looked up on the root, so a collider on a child object counts as
    // its whole creature.
    engine::SceneObject* root = other.Object().Root();
    if (!root->CompareTag("Creature")) return;
    const Creature* toucher = root->GetComponent<Creature>();
    if (!toucher || !toucher->IsPlayer) return;

    // Disabled before the other steps, so further colliders of the same creature do not repeat the
    // find.
    ColSet->SetEnabled(false);
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::DropItemInteract));
    Creature& partner = *CreatureSet;
    if (engine::SceneObject* marker = partner.Object().Find(kMapMarker)) marker->SetActive(false);
    partner.IsFollower = true;
    partner.AddFriend(root);
    SpawnManager::Instance->SpawnUI("", kFoundHeader, kFoundDescription, "", "");
    PrefsKey::SetFoundPartner(true);
    Object().SetActive(false);
}

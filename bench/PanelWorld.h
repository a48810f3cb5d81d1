#pragma once

// The objects around a game panel in the panel benchmarks, made in the current
// world: the main camera with the scene's Manager, the sound manager, the HUD's
// control items, the event system, the player (a Troo made the player's, with
// its Player record) and a canvas to put the panels on. Nothing in it logs an error.
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"

namespace primeval::bench {

struct PanelWorld {
    engine::SceneObject* player = nullptr;
    engine::SceneObject* canvas = nullptr;
};

inline PanelWorld MakePanelWorld() {
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    // No terrain here: the creatures find the ground (none) by rays.
    eye->AddComponent<Manager>()->UseRaycast = true;
    engine::Instantiate(*engine::Resources::Load<engine::Template>("Audio/AudioManager"));
    engine::Instantiate(*engine::Resources::Load<engine::Template>("UI/GameControlItems"))->SetName("GameControlItems");
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    PanelWorld w;
    w.player = engine::Instantiate(*engine::Resources::Load<engine::Template>("Dinos/Troo"), engine::Vector3(0, 0, 0),
                                   engine::Quaternion::Identity());
    w.player->GetComponent<Creature>()->IsPlayer = true;
    w.player->AddComponent<Player>();
    w.canvas = engine::SceneObject::Create("Canvas");
    w.canvas->AddComponent<engine::Canvas>();
    return w;
}

} // namespace primeval::bench

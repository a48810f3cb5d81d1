#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The pause menu (the hub's "SettingPanel"): the creatures are paused while it
// is open; it offers resume, the options panel, and saving and leaving.
class UISetting : public engine::Component {
    ENGINE_TYPE(UISetting, engine::Component)
public:
    engine::Ref<engine::SceneObject> OptionPanel;

    void OnEnable() override;
    void OnDisable() override;

    void Resume();
    void Options();
    // Game clock back to full speed, and the menu hidden.
    void Close();
    // Saves the placed building pieces (where there are any) and the player
    // (not dead), and loads "LoadingSceneBack".
    void Exit();

    static void Reflect(engine::TypeBuilder<UISetting>& t);
};

#pragma once

#include "engine/scene/Component.h"

#include <string>

// The start screen's name entry, on its login panel, wired to the name field's
// value-changed and end-edit events. A name is free text; an empty one is
// never stored.
class UILogin : public engine::Component {
    ENGINE_TYPE(UILogin, engine::Component)
public:
    void OnNameInput(const std::string& value);
    // Stores a non-empty name and starts the game; an empty one does nothing.
    void OnCompleteInput(const std::string& value);
    // The scene's start screen, which now finds the name, loads the hub.
    void StartGame();

    static void Reflect(engine::TypeBuilder<UILogin>& t);
};

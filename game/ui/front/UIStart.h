#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The start screen. On a first run on a low-end device it stores the lowest
// graphics quality. Its start button asks for a player name while none is
// stored (the login panel), and otherwise loads the preparation hub behind a
// busy indicator.
class UIStart : public engine::Component {
    ENGINE_TYPE(UIStart, engine::Component)
public:
    // The device limits at or under which (shader level: under which) it is low-end.
    static constexpr int kLowEndMemoryMb = 3072;
    static constexpr int kLowEndGraphicsMemoryMb = 1024;
    static constexpr int kMinShaderLevel = 30;

    engine::Ref<engine::SceneObject> LoginPanel;
    engine::Ref<engine::SceneObject> CirclePanel;
    engine::Ref<engine::SceneObject> StartButton;

    void Start() override;
    // The start button (and the login panel, once a name is stored).
    void StartGame();

    // Any one of: system memory at most 3072 MB, shader level under 30, graphics memory at most 1024 MB.
    static bool IsLowEndDevice();

    static void Reflect(engine::TypeBuilder<UIStart>& t);
};

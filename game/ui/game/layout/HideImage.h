#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

// Hides `controlsImage` on start.
class HideImage : public engine::Component {
    ENGINE_TYPE(HideImage, engine::Component)
public:
    engine::Ref<engine::SceneObject> controlsImage;

    void Start() override;

    static void Reflect(engine::TypeBuilder<HideImage>& t);
};

// Hides and shows `buttons` with the Tab key: the first press hides them.
class HideShowButtons : public engine::Component {
    ENGINE_TYPE(HideShowButtons, engine::Component)
public:
    engine::Ref<engine::SceneObject> buttons;
    bool areVisible = false;

    void Update() override;

    static void Reflect(engine::TypeBuilder<HideShowButtons>& t);
};

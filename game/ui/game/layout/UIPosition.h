#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
} // namespace engine

// Moves a UI container away from the screen's notch on start, by the share of
// the screen's width that lies outside the safe area stored by the first scene.
class UIPosition : public engine::Component {
    ENGINE_TYPE(UIPosition, engine::Component)
public:
    // PlainLayout: a plain container laid out for a reference width; CanvasLayout: a
    // canvas rectangle laid out for a reference height.
    enum class UIType { PlainLayout = 0, CanvasLayout = 1 };

    UIType CurrentUIType = UIType::PlainLayout;
    float UIWidth = 1280.0f;
    float UIHeight = 720.0f;
    engine::Vector3 Offset;
    engine::Ref<engine::SceneObject> ContainerPlain;
    engine::Ref<engine::RectTransform> ContainerCanvas;
    // The anchored position last set in CanvasLayout.
    engine::Vector2 SetVec;

    void Start() override;

    static void Reflect(engine::TypeBuilder<UIPosition>& t);
};

template <>
struct engine::EnumNames<UIPosition::UIType> {
    static constexpr std::pair<const char*, UIPosition::UIType> values[] = {
        {"PlainLayout", UIPosition::UIType::PlainLayout},
        {"CanvasLayout", UIPosition::UIType::CanvasLayout},
    };
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class Sprite;
} // namespace engine

// Marks a world object on the world map: on start the hub's map adds an icon
// at the object's position (icons do not follow their objects afterwards).
class MiniMapElement : public engine::Component {
    ENGINE_TYPE(MiniMapElement, engine::Component)
public:
    engine::AssetRef<engine::Sprite> Icon;
    engine::Ref<engine::SceneObject> CurrentTrans;

    void Start() override;

    static void Reflect(engine::TypeBuilder<MiniMapElement>& t);
};

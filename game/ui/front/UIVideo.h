#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

// The label of the coins a rewarded advertisement pays.
class UIVideo : public engine::Component {
    ENGINE_TYPE(UIVideo, engine::Component)
public:
    engine::Ref<engine::Text> CoinText;

    void Start() override;

    static void Reflect(engine::TypeBuilder<UIVideo>& t);
};

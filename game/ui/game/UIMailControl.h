#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// The badge that tells a daily mail is waiting.
class UIMailControl : public engine::Component {
    ENGINE_TYPE(UIMailControl, engine::Component)
public:
    engine::Ref<engine::SceneObject> MailPoint;

    void Start() override;
    // Shows MailPoint while today's mail is waiting to be issued or claimed.
    void RefreshMail();

    static void Reflect(engine::TypeBuilder<UIMailControl>& t);
};

#pragma once

#include "engine/scene/Component.h"

// A creature's handle on its overhead health bar.
//
// Seam: the operations only record their calls (SeamLog) until the overhead
// health bars are built.
class GetFollowBlood : public engine::Component {
    ENGINE_TYPE(GetFollowBlood, engine::Component)
public:
    void Show();
    void Hide();
    void SetBloodProgress(float Percent);
    void Dead();

    static void Reflect(engine::TypeBuilder<GetFollowBlood>& t);
};

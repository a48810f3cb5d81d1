#pragma once

#include "engine/scene/Component.h"

#include <string>

// The rating prompt (the hub's "RatePanel"): each opening is counted and pauses
// the creatures; rating remembers the choice (no more prompts) and opens the
// app's store page.
class UIRate : public engine::Component {
    ENGINE_TYPE(UIRate, engine::Component)
public:
    // The store page is StorePage followed by ApplicationId (content settings).
    std::string StorePage;
    std::string ApplicationId;

    void OnEnable() override;
    void OnDisable() override;

    void Rate();
    void Close();

    static void Reflect(engine::TypeBuilder<UIRate>& t);
};

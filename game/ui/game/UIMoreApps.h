#pragma once

#include "engine/scene/Component.h"

#include <string>

// A panel of links: each button opens its address (only web and store links
// open; anything else is refused by the application).
class UIMoreApps : public engine::Component {
    ENGINE_TYPE(UIMoreApps, engine::Component)
public:
    void OpenApp(const std::string& url);
    void Close();

    static void Reflect(engine::TypeBuilder<UIMoreApps>& t);
};

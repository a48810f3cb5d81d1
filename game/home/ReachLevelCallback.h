#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace platform::localisation {
class Localize;
}

// The level notice's text: every "{Level}" of its translation becomes the
// required level whenever the text is localised.
class ReachLevelCallback : public engine::Component {
    ENGINE_TYPE(ReachLevelCallback, engine::Component)
public:
    static constexpr std::string_view kLevelParameter = "{Level}";

    std::string level = "1";

    // Hooks the text's localisation (and localises again if it already ran).
    void Awake() override;
    void OnDestroy() override;

    void SetShowString(const std::string& newLevel);
    // Called while the text is localised.
    void OnModifyLocalization();

    static void Reflect(engine::TypeBuilder<ReachLevelCallback>& t);

private:
    engine::Ref<platform::localisation::Localize> localize_;
    unsigned long long listener_ = 0;
};

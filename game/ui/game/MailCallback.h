#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>

namespace platform::localisation {
class Localize;
}

// The day label of a mail entry: it picks the localisation term of the day
// word from the label it is given, and fills every "{Day}" of the label's
// translation with that word whenever the label is localised.
class MailCallback : public engine::Component {
    ENGINE_TYPE(MailCallback, engine::Component)
public:
    static constexpr std::string_view kDayParameter = "{Day}";

    std::string dayTerm;

    // Hooks the label's localisation (and localises again if it already ran).
    void Awake() override;
    void OnDestroy() override;

    // The day term of a label of the day table; any other label gives "Number_Many".
    void SetShowString(const std::string& info);
    // Called while the label is localised: "{Day}" becomes the translated day word.
    void OnModifyLocalization();

    static void Reflect(engine::TypeBuilder<MailCallback>& t);

private:
    engine::Ref<platform::localisation::Localize> localize_;
    unsigned long long listener_ = 0;
};

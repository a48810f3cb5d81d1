/*
 * Replaces the level placeholder in a translation while the text is being localised: Awake
 * registers a listener, and the listener reads whatever level SetShowString stored last.
 */
#include "game/home/ReachLevelCallback.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "platform/localisation/Localize.h"

ENGINE_REGISTER(ReachLevelCallback)

void ReachLevelCallback::Reflect(engine::TypeBuilder<ReachLevelCallback>& t) {
    t.Field("level", &ReachLevelCallback::level);
    t.Method("SetShowString", &ReachLevelCallback::SetShowString);
    t.Method("OnModifyLocalization", &ReachLevelCallback::OnModifyLocalization);
}

void ReachLevelCallback::Awake() {
    auto* localize = Object().GetComponent<platform::localisation::Localize>();
    if (!localize) return;
    localize_ = localize;
    listener_ = localize->onModifyLocalization.AddListener([this] { OnModifyLocalization(); });
    // The text may have been localised before the listener existed, which would leave the
    // placeholder showing.
    if (localize->IsActiveAndEnabled()) localize->OnLocalize();
}

void ReachLevelCallback::OnDestroy() {
    if (platform::localisation::Localize* localize = localize_.Get())
        localize->onModifyLocalization.RemoveListener(listener_);
}

void ReachLevelCallback::SetShowString(const std::string& newLevel) {
    // Stores the value without touching the text, so set it before the next localisation.
    level = newLevel;
}

void ReachLevelCallback::OnModifyLocalization() {
    platform::localisation::Localize* localize = localize_.Get();
    if (!localize || localize->Translation().empty()) return;
    // With level "5", "Reach {Level}" becomes "Reach 5".
    localize->SetTranslation(Extensions::ReplaceAll(localize->Translation(), kLevelParameter, level));
}

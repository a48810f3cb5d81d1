/*
 * Writes PrefsKey::VideoCoins, the same amount the hub's PayForVideo adds, into the label once at
 * start.
 */
#include "game/ui/front/UIVideo.h"

#include "engine/scene/TypeRegistration.h"
#include "game/player/save/PrefsKey.h"

#include <string>

ENGINE_REGISTER(UIVideo)

void UIVideo::Reflect(engine::TypeBuilder<UIVideo>& t) {
    t.Field("CoinText", &UIVideo::CoinText);
}

void UIVideo::Start() {
    CoinText->SetText(std::to_string(PrefsKey::VideoCoins));
}

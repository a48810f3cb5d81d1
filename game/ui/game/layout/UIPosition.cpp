/*
 * Start works out what share of the screen's width lies outside the safe area and turns it into a
 * shift in layout units, once. CurrentUIType selects which container is moved and along which
 * axis: x for a canvas rectangle, y for a plain one. The stored safe area must therefore be set
 * before Start runs.
 */
#include "game/ui/game/layout/UIPosition.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/player/save/PrefsKey.h"

ENGINE_REGISTER(UIPosition)

void UIPosition::Reflect(engine::TypeBuilder<UIPosition>& t) {
    t.Field("CurrentUIType", &UIPosition::CurrentUIType);
    t.Field("UIWidth", &UIPosition::UIWidth);
    t.Field("UIHeight", &UIPosition::UIHeight);
    t.Field("Offset", &UIPosition::Offset);
    t.Field("ContainerPlain", &UIPosition::ContainerPlain);
    t.Field("ContainerCanvas", &UIPosition::ContainerCanvas);
    t.Field("SetVec", &UIPosition::SetVec);
}

void UIPosition::Start() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The share of the screen's width outside the safe area.
    const float f = (w - PrefsKey::SafeArea.width) / w;
    if (CurrentUIType == UIType::CanvasLayout) {
        engine::RectTransform* rect = ContainerCanvas.Get();
        if (!rect) return;
        // The screen's width in canvas units times the unsafe share: 2400 by 1080 at UIHeight 720
        // is 1600 units wide, and a share of 0.05 gives an inset of 80.
        const float inset = w / (h / UIHeight) * f;
        const engine::Vector2 min = rect->AnchorMin(), max = rect->AnchorMax();
        float x = 0.0f;
        // Left and centre anchors move right, right anchors move left; with another anchor x stays
        // 0 and Offset.x is not applied.
        if (min.x == 0.0f || min.x == 0.5f) x = inset + Offset.x;
        else if (min.x == 1.0f) x = Offset.x - inset;
        const bool keepY = (min.y == 0.0f && max.y == 0.0f) || (min.y == 0.0f && max.y == 1.0f) ||
                           (min.y == 1.0f && max.y == 1.0f) || min.y == 0.5f;
        SetVec = {x, keepY ? Offset.y : 0.0f};
        rect->SetAnchoredPosition(SetVec);
        return;
    }
    engine::SceneObject* container = ContainerPlain.Get();
    if (!container) return;
    const float layoutHeight = h / (w / UIWidth);
    // Half the layout height less the unsafe share of it: 2400 by 1080 at UIWidth 1280 is 576
    // high, so a share of 0.05 gives 288 - 28.8 = 259.2 before the offset.
    container->SetLocalPosition(
        {Offset.x, 0.5f * (layoutHeight - 2.0f * layoutHeight * f) + Offset.y, Offset.z});
}

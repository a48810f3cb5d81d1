/*
 * Every Update measures the rectangle and moves its object back by the amount it has strayed. The
 * overlay branch works on world corners in pixels, the other on the local position in units of a
 * 720-high view.
 */
#include "game/ui/game/layout/UIKeepInScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

ENGINE_REGISTER(UIKeepInScreen)

namespace {

// Within lo..hi; when the range is empty (hi below lo) the lower bound wins.
float Keep(float v, float lo, float hi) {
    // The outer max decides an empty range: Keep(5, 0, -20) first gives -20, then 0.
    return std::max(lo, std::min(v, hi));
}

} // namespace

void UIKeepInScreen::Reflect(engine::TypeBuilder<UIKeepInScreen>& t) {
    t.Field("IsOverlay", &UIKeepInScreen::IsOverlay);
}

void UIKeepInScreen::Update() {
    engine::RectTransform& rect = engine::RectTransform::Of(Object());
    const float screenW = static_cast<float>(engine::Screen::Width());
    const float screenH = static_cast<float>(engine::Screen::Height());
    if (IsOverlay) {
        const auto corners = rect.GetWorldCorners();
        const engine::Vector3 low = corners[0];
        const float w = corners[2].x - corners[0].x, h = corners[2].y - corners[0].y;
        // The range leaves room for the rectangle's own size: one 200 wide at x 1800 on a 1920
        // screen may start at 1720 at most, so it moves by -80.
        const engine::Vector3 move(Keep(low.x, 0.0f, screenW - w) - low.x, Keep(low.y, 0.0f, screenH - h) - low.y,
                                   0.0f);
        if (move.x != 0.0f || move.y != 0.0f) Object().SetPosition(Object().Position() + move);
        return;
    }
    const engine::Rect r = rect.GetRect();
    const float halfW = r.width / 2.0f, halfH = r.height / 2.0f;
    // The view's width in canvas units: 1920 by 1080 gives 1920 / 1.5 = 1280.
    const float viewW = screenW / (screenH / 720.0f);
    const engine::Vector3 local = Object().LocalPosition();
    // Half the size is added before clamping and taken off again when the position is set.
    const float x = Keep(local.x + halfW, -viewW / 2.0f, viewW / 2.0f);
    const float y = Keep(local.y + halfH, -360.0f, 360.0f);
    Object().SetLocalPosition({x - halfW, y - halfH, 0.0f});
}

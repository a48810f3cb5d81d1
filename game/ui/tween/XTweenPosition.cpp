/*
 * Moves an element between two anchored positions. SetValue captures where the element is and
 * fixes both ends of the path; ChangeValue then mixes them and ObjectType writes the result to the
 * rectangle.
 */
#include "game/ui/tween/XTweenPosition.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(XTweenPosition)

void XTweenPosition::Reflect(engine::TypeBuilder<XTweenPosition>& t) {
    t.Field("from", &XTweenPosition::from);
    t.Field("startPosition", &XTweenPosition::startPosition);
    t.Field("to", &XTweenPosition::to);
    t.Field("endPosition", &XTweenPosition::endPosition);
    t.Field("relativeToObject", &XTweenPosition::relativeToObject);
    t.Field("type", &XTweenPosition::type);
    t.Field("value", &XTweenPosition::value);
}

void XTweenPosition::SetValue() {
    const engine::Vector2 anchored =
        engine::Require(GetComponent<engine::RectTransform>(), "RectTransform").AnchoredPosition();
    value = engine::Vector3(anchored.x, anchored.y, 0.0f);
    // Captured at (10, 20) with `from` (0, 0) and `to` (100, 0), the relative path runs from (10,
    // 20) to (110, 20). Both ends are fixed here, so later movement of the element does not shift
    // them.
    startPosition = relativeToObject ? value + from : from;
    endPosition = relativeToObject ? value + to : to;
}

void XTweenPosition::ChangeValue(float factor) {
    value = Lerp(startPosition, endPosition, factor);
    ObjectType();
}

// The z of the value is mixed with the rest but not written, since an anchored position has two
// coordinates.
void XTweenPosition::ObjectType() {
    engine::Require(GetComponent<engine::RectTransform>(), "RectTransform")
        .SetAnchoredPosition({value.x, value.y});
}

void XTweenPosition::SetStartValue() {
    startPosition = value;
    endPosition = to;
}

void XTweenPosition::SetEndValue() {
    startPosition = from;
    endPosition = value;
}

/*
 * Keeps a number inside a range and mirrors it in a fill and a handle. Value changes from code and
 * from the pointer meet in Set, which clamps, stores, redraws and then raises the event if asked.
 * A press or drag passes MayDrag and reaches UpdateDrag, which turns the screen point into a
 * fraction of an area for SetNormalizedValue. UpdateVisuals goes the other way, from value to
 * fraction to anchors or fill amount.
 */
#include "engine/ui/Slider.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER(Slider)

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field("fillRect", &Slider::fillRect_);
    t.Field("handleRect", &Slider::handleRect_);
    t.Field("direction", &Slider::direction_);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a value loaded through the reflected fields into the loaded range, without an event.
    // Set returns early when nothing changes, so the redraw below is still needed to place the
    // fill and handle the first time.
    Set(value_, false);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (value_ == v) return;
    // Stored and drawn before the event goes out, so a handler that reads the slider sees the new
    // state.
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float normalized) {
    // The fraction may not survive whole numbers: in a range of 0 to 10, 0.34 gives 3.4, which Set
    // rounds to 3, so the handle lands at 0.3.
    SetValue(Mathf::Lerp(minValue_, maxValue_, normalized));
}

void Slider::SetMinValue(float min) {
    if (minValue_ == min) return;
    minValue_ = min;
    Set(value_, true);
    // The fraction depends on the range too: a value of 5 is 0.5 of 0 to 10 but 0.25 of 0 to 20.
    // Set skips the redraw when the value itself stays, so it is done here.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    if (maxValue_ == max) return;
    maxValue_ = max;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    if (wholeNumbers_ == whole) return;
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = Ref<RectTransform>(rect);
    UpdateVisuals();
}

int Slider::Axis() const {
    return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const bool reversed = Reversed();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get()) {
        Image* image = fill->Object().GetComponent<Image>();
        if (image && image->ImageType() == Image::Type::Filled) {
            // A filled image shows the fraction by itself, so its anchors are left alone.
            image->SetFillAmount(n);
        } else {
            Vector2 anchorMin = Vector2::Zero(), anchorMax = Vector2::One();
            // The fill grows from the starting end: with n = 0.25 it spans 0 to 0.25, or 0.75 to 1
            // when reversed.
            if (reversed)
                anchorMin[axis] = 1.0f - n;
            else
                anchorMax[axis] = n;
            fill->SetAnchorMin(anchorMin);
            fill->SetAnchorMax(anchorMax);
        }
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 anchorMin = Vector2::Zero(), anchorMax = Vector2::One();
        // Both anchors meet at one point along the axis, while across it they keep the full 0 to 1
        // span.
        anchorMin[axis] = anchorMax[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value spans: the handle's or the fill's container, else the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect_.Get()) area = handle->ParentRect();
    if (!area)
        if (RectTransform* fill = fillRect_.Get()) area = fill->ParentRect();
    if (!area) area = &RectTransform::Of(Object());
    const int axis = Axis();
    const Rect r = area->GetRect();
    // Guards the division below; written as a negation so that NaN is turned away as well as zero.
    if (!(r.size()[axis] > 0.0f)) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    // Measured from the rectangle's minimum corner: with a width of 200 starting at -100, a local
    // x of -50 gives 50 / 200 = 0.25, or 0.75 when reversed. Clamping holds the value at the end
    // when the pointer goes past it.
    const float t = Mathf::Clamp01((local - r.position())[axis] / r.size()[axis]);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Asked again on each drag event, so a slider that becomes inactive or not interactable stops
    // following the pointer.
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

} // namespace engine

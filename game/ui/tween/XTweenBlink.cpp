/*
 * Switches graphics on and off with two countdowns, one for the shown and one for the hidden
 * period. SetValue loads the countdowns and the number of hide periods; ChangeValue then runs down
 * the one that matches the current state and calls ObjectType only when that state flips or the
 * blinking ends.
 */
#include "game/ui/tween/XTweenBlink.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Graphic.h"
#include "game/ui/tween/TweenGraphics.h"

ENGINE_REGISTER(XTweenBlink)

void XTweenBlink::Reflect(engine::TypeBuilder<XTweenBlink>& t) {
    t.Field("from", &XTweenBlink::from);
    t.Field("onTime", &XTweenBlink::onTime);
    t.Field("to", &XTweenBlink::to);
    t.Field("offTime", &XTweenBlink::offTime);
    t.Field("count", &XTweenBlink::count);
    t.Field("blinkTimes", &XTweenBlink::blinkTimes);
    t.Field("deactivateWhenDone", &XTweenBlink::deactivateWhenDone);
    t.Field("includeChildren", &XTweenBlink::includeChildren);
    t.Field("type", &XTweenBlink::type);
    t.Field("value", &XTweenBlink::value);
}

void XTweenBlink::SetValue() {
    // With no graphic found, the earlier state stays.
    if (const engine::Graphic* own = TweenGraphics::FirstFound(Object(), type)) value = own->Enabled();
    onTime = from;
    offTime = to;
    duration = from + to;
    blinkTimes = count;
}

void XTweenBlink::ChangeValue(float) {
    const float dt = engine::Time::UnscaledDeltaTime();
    if (value) {
        onTime -= dt;
        // Time beyond the end is not carried over: 0.5 seconds at 0.2 per frame ends on the third
        // frame, after 0.6 seconds.
        if (onTime > 0.0f) return;
        value = false;
        // Zero here means that no hide period was asked for, so the blink ends at once in its
        // final state.
        if (blinkTimes == 0) {
            playing = false;
            value = !deactivateWhenDone;
        } else if (blinkTimes > 0) {
            // Counted when hiding begins and tested when it ends. A count of 2 goes to 1, then to
            // 0, and the end of that second hide stops the blink. A negative count is never
            // lowered and so never reaches zero.
            --blinkTimes;
        }
        tweenTimer = 0.0f;
        onTime = from;
    } else {
        offTime -= dt;
        if (offTime > 0.0f) return;
        value = true;
        if (blinkTimes == 0) {
            if (deactivateWhenDone) value = false;
            playing = false;
        }
        tweenTimer = 0.0f;
        offTime = to;
    }
    ObjectType();
}

void XTweenBlink::ObjectType() {
    if (includeChildren)
        for (engine::Graphic* graphic : TweenGraphics::Below(Object())) graphic->SetEnabled(value);
    // Disabled graphics must still be found here, or a hidden one could not be shown again.
    if (engine::Graphic* own = TweenGraphics::Own(Object(), type)) own->SetEnabled(value);
}

void XTweenBlink::SetStartValue() {
    from = 0.0f;
}

void XTweenBlink::SetEndValue() {
    to = 0.0f;
}

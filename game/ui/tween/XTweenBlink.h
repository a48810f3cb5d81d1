#pragma once

#include "game/ui/tween/XTweener.h"

#include <string>

// Blinks the graphics of an object: shown for `from` seconds, hidden for `to`
// seconds, on its own countdowns of unscaled frame time (the curve and factor
// play no part). `count` hide periods (-1: endless); after the last one the
// graphics are shown again (hidden with `deactivateWhenDone`) and it stops.
class XTweenBlink : public XTweener {
    ENGINE_TYPE(XTweenBlink, XTweener)
public:
    float from = 0.5f; // time shown
    float onTime = 0.0f;
    float to = 0.75f; // time hidden
    float offTime = 0.0f;
    int count = -1;
    int blinkTimes = 0; // hide periods left
    bool deactivateWhenDone = false;
    bool includeChildren = true;
    // The kind of the own graphic: "Image", "RawImage" or "Text".
    std::string type;
    bool value = false; // shown

    void SetValue() override;
    void ChangeValue(float factor) override;
    void ObjectType() override;
    void SetStartValue() override;
    void SetEndValue() override;

    static void Reflect(engine::TypeBuilder<XTweenBlink>& t);
};

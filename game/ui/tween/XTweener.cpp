/*
 * Drives a tween's clock and turns it into factors for the subclass. Update first uses up any
 * negative time as delay, then moves tweenTimer up or down, evaluates the curve and passes the
 * result to ChangeValue. When the timer leaves the range from 0 to duration, EndOfPass stops,
 * restarts or turns the pass. The play methods only set the timer, direction and working ends;
 * movement follows in later updates.
 */
#include "game/ui/tween/XTweener.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(XTweener)

void XTweener::Reflect(engine::TypeBuilder<XTweener>& t) {
    t.Field("tweenerVisible", &XTweener::tweenerVisible);
    t.Field("playStyle", &XTweener::playStyle);
    t.Field("animationCurve", &XTweener::animationCurve);
    t.Field("duration", &XTweener::duration);
    t.Field("startDelay", &XTweener::startDelay);
    t.Field("ignoreTimescale", &XTweener::ignoreTimescale);
    t.Field("tweenTimer", &XTweener::tweenTimer);
    t.Field("reverse", &XTweener::reverse);
    t.Field("playing", &XTweener::playing);
    t.Field("resetAndPlayOnEnable", &XTweener::resetAndPlayOnEnable);
    t.Method("Play", &XTweener::Play);
    t.Method("PlayForward", &XTweener::PlayForward);
    t.Method("PlayReverse", &XTweener::PlayReverse);
    t.Method("PlayBack", &XTweener::PlayBack);
    t.Method("ResetToBegin", &XTweener::ResetToBegin);
    t.Method("Stop", &XTweener::Stop);
    t.Method("Sample", &XTweener::Sample);
    t.Method("SetActive", &XTweener::SetActive);
}

void XTweener::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    SetValue();
    playing = false;
    ChangeValue(0.0f); // the start value shows at once
    playing = true;
    tweenTimer = -startDelay;
}

void XTweener::Start() {
    SetValue();
    // A backward pass keeps its timer near the end; the delay below would overwrite it.
    if (reverse == -1) return;
    // A delay entered as -0.5 counts as 0.5, and the timer then starts at -0.5.
    startDelay = std::fabs(startDelay);
    tweenTimer = -startDelay;
}

void XTweener::Update() {
    if (!ignoreTimescale && engine::Time::TimeScale() < 1.0f) return;
    if (!playing) return;
    const float d = std::min(kMaxFrameStep, engine::Time::UnscaledDeltaTime());
    if (tweenTimer < 0.0f) {
        tweenTimer += d; // the delay
        return;
    }
    // Avoids the division by duration below and shows the final value of the current direction
    // directly.
    if (duration == 0.0f) {
        ChangeValue(reverse == -1 ? 0.0f : 1.0f);
        return;
    }
    if (tweenTimer >= duration) return;
    tweenTimer += reverse == -1 ? -d : d;
    ChangeValue(animationCurve.Evaluate(tweenTimer / duration));
    // With duration 1, a timer of 0.9 and a step of 0.2 reach 1.1: the value is shown first, then
    // the pass ends.
    if (tweenTimer < 0.0f || tweenTimer >= duration) EndOfPass();
}

void XTweener::EndOfPass() {
    switch (playStyle) {
    case Style::Once:
        playing = false;
        // Update ignores a timer at duration, so the finished pass stays at rest until the timer
        // is set again.
        tweenTimer = duration;
        SetEnabled(false);
        break;
    case Style::Loop:
        tweenTimer = reverse == -1 ? duration - kTurnBack : 0.0f; // the overshoot is dropped
        break;
    case Style::PingPong:
        // Negating 0 would leave the direction forward, so 0 becomes 1 first and then -1.
        if (reverse == 0) reverse = 1;
        reverse = -reverse;
        // At the far end it turns back just before the end; below 0 the overshoot
        // is spent as a delay before the forward pass.
        if (tweenTimer >= duration) tweenTimer = duration - kTurnBack;
        break;
    }
}

void XTweener::Play() {
    playing = true;
    SetStartValue();
}

void XTweener::PlayForward() {
    tweenTimer = 0.0f;
    reverse = 0;
    playing = true;
    SetStartValue();
}

void XTweener::ResetToBegin() {
    PlayForward();
}

void XTweener::PlayReverse() {
    playing = true;
    reverse = -1;
    // Update returns early for a timer equal to duration, so backward play has to begin slightly
    // below it.
    tweenTimer = duration - kTurnBack;
    SetEndValue();
}

void XTweener::PlayBack() {
    if (reverse != -1) {
        PlayReverse();
        return;
    }
    playing = true;
    tweenTimer = 0.0f;
    reverse = 0;
    SetStartValue();
}

void XTweener::Stop() {
    playing = false;
}

void XTweener::Sample(float factor) {
    // Halting keeps the next Update from replacing the sampled value.
    playing = false;
    ChangeValue(factor);
}

void XTweener::SetActive(bool active) {
    SetEnabled(active);
}

void XTweener::SetPlayStyle(Style style) {
    playStyle = style;
}

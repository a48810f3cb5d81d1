#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/math/Mathf.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"

// Base of the user-interface tweens: each subclass animates one property of
// its object along `animationCurve` over `duration` seconds of unscaled time.
//
// Enabling a tween (with `resetAndPlayOnEnable`) shows its start value at once
// and plays it after `startDelay`; at the end of a pass `playStyle` decides:
// Once stops and disables the component (so the next enable plays it again),
// Loop starts over, PingPong turns back. A frame advances a tween by at most
// 0.2 s, so a hitch does not skip a short tween to its end.
class XTweener : public engine::Component {
    ENGINE_TYPE(XTweener, engine::Component)
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    // The longest step one frame gives a tween.
    static constexpr float kMaxFrameStep = 0.2f;
    // How far before the end a pass that turns back or loops backward restarts.
    static constexpr float kTurnBack = 0.01f;

    bool tweenerVisible = true; // for editing only
    Style playStyle = Style::Once;
    engine::AnimationCurve animationCurve{engine::Keyframe(0.0f, 0.0f, 0.0f, 1.0f),
                                          engine::Keyframe(1.0f, 1.0f, 1.0f, 0.0f)};
    float duration = 1.0f;
    float startDelay = 0.0f;
    // False: the tween halts while the time scale is below 1.
    bool ignoreTimescale = true;
    // Position in the pass; negative while a delay runs.
    float tweenTimer = 0.0f;
    // 0 or 1 forward, -1 backward.
    int reverse = 0;
    bool playing = true;
    bool resetAndPlayOnEnable = true;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Resumes from where the property is now (the timer is kept).
    void Play();
    void PlayForward();
    void PlayReverse();
    // Plays in the other direction from the one it last played in.
    void PlayBack();
    void ResetToBegin();
    void Stop();
    // Shows the property at `factor` and halts.
    void Sample(float factor);
    void SetActive(bool active);
    void SetPlayStyle(Style style);

    // The subclass contract:
    // captures the property's current value and sets the working start and end from `from` and `to`;
    virtual void SetValue() {}
    // interpolates the working start and end by the factor (clamped to 0..1), then ObjectType();
    virtual void ChangeValue(float factor) { (void)factor; }
    // writes the value to the property;
    virtual void ObjectType() {}
    // plays from the current value to `to`;
    virtual void SetStartValue() {}
    // plays from `from` to the current value (backward play).
    virtual void SetEndValue() {}

    static void Reflect(engine::TypeBuilder<XTweener>& t);

protected:
    // start + (end - start) x factor, the factor clamped to 0..1 (floats and vectors).
    template <class V>
    static V Lerp(const V& start, const V& end, float factor) {
        return start + (end - start) * engine::Mathf::Clamp01(factor);
    }

private:
    void EndOfPass();
};

template <>
struct engine::EnumNames<XTweener::Style> {
    static constexpr std::pair<const char*, XTweener::Style> values[] = {
        {"Once", XTweener::Style::Once},
        {"Loop", XTweener::Style::Loop},
        {"PingPong", XTweener::Style::PingPong},
    };
};

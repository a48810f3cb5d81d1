#pragma once

#include "engine/scene/FieldTraits.h"

#include <vector>

namespace engine {

// One key of an animation curve: the value at a time and the slopes on its two sides.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key
    float outTangent = 0.0f; // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// A curve through keyframes, evaluated piecewise as cubic Hermite segments
// with each key's tangents. Before the first key it holds the first value and
// after the last key the last value. An infinite tangent on either side of a
// segment makes that segment a step: it holds the left key's value until the
// right key. An empty curve evaluates to 0.
//
// In content a curve is an array of keys, each [time, value] (tangents 0),
// [time, value, inTangent, outTangent] or {"time", "value", "inTangent", "outTangent"}.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-shaped ease from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(index); }
    // Inserts a key in time order; returns its index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at `index`; returns its new index, or -1 when another key has that time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_; // sorted by time
};

template <>
struct FieldTraits<AnimationCurve> {
    static std::string Name() { return "AnimationCurve"; }
    static void Load(AnimationCurve& out, const nlohmann::json& value, LoadContext& ctx);
    static void Copy(const AnimationCurve& s, AnimationCurve& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const AnimationCurve& c);
};

} // namespace engine

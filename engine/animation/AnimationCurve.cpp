/*
 * Keeps a list of keyframes in time order and reads it as a piecewise cubic, with conversion to
 * and from JSON. The constructors, the factories and the loader all hand their keys to SetKeys,
 * which sorts them, and the editing methods place a key by binary search. Evaluate depends on that
 * order to find the segment around a time.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Compares times only, so a key holding just a time can serve as a search probe and keys at the
// same time count as equivalent.
bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // Keys with equal times are kept here, unlike in AddKey, and the stable sort preserves their
    // given order. Between other keys such a pair makes a jump: with (0,0), (1,5), (1,9), (2,9)
    // the curve approaches 5 before time 1 and reads 9 at it.
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope, so they give a single key.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    const float slope = (v1 - v0) / (t1 - t0);
    // The outer tangents can be 0 because Evaluate holds the end values outside the keys and does
    // not read them.
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [a, b] with a.time <= time < b.time.
    auto upper = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), EarlierKey);
    // With keys at 0, 1 and 3, time 1 finds the key at 3 as b and the key at 1 as a.
    const Keyframe& b = *upper;
    const Keyframe& a = *(upper - 1);
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // This must precede the blend: at s = 0 the weight h10 is 0, and 0 times infinity is NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt. For a
    // line from (0,0) to (2,4) at time 1, s is 0.5 and both slopes are 2: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    if (at != keys_.end() && at->time == key.time) return -1;
    at = keys_.insert(at, key);
    return static_cast<int>(at - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    // The check comes before the erase, so a refused move leaves the curve as it was. The key's
    // own time is skipped, which lets a move change only value or tangents.
    for (int i = 0; i < Length(); ++i)
        if (i != index && keys_[i].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    // With keys at times 0, 1 and 2, moving index 0 to time 1.5 returns 1.
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

void FieldTraits<AnimationCurve>::Load(AnimationCurve& out, const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_array()) detail::FailType(ctx, value, "an array of keys");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto scope = ctx.Field("[" + std::to_string(i) + "]");
        const nlohmann::json& k = value[i];
        Keyframe key;
        if (k.is_array()) {
            // Three numbers are refused here, as the bounds 2 and 4 passed below do not rule them
            // out.
            if (k.size() != 2 && k.size() != 4)
                detail::FailType(ctx, k, "[time, value] or [time, value, inTangent, outTangent]");
            float f[4] = {0, 0, 0, 0};
            detail::LoadFloats(k, ctx, f, 2, 4, "[time, value] or [time, value, inTangent, outTangent]");
            key = Keyframe(f[0], f[1], f[2], f[3]);
        } else if (k.is_object()) {
            // Fields absent from the object keep the Keyframe defaults of 0.
            for (auto it = k.begin(); it != k.end(); ++it) {
                auto field = ctx.Field(it.key());
                const float f = detail::LoadFloat(it.value(), ctx);
                if (it.key() == "time")
                    key.time = f;
                else if (it.key() == "value")
                    key.value = f;
                else if (it.key() == "inTangent")
                    key.inTangent = f;
                else if (it.key() == "outTangent")
                    key.outTangent = f;
                else
                    ctx.Fail("unknown key field");
            }
        } else {
            detail::FailType(ctx, k, "a key");
        }
        keys.push_back(key);
    }
    out.SetKeys(std::move(keys));
}

nlohmann::json FieldTraits<AnimationCurve>::Save(const AnimationCurve& c) {
    nlohmann::json a = nlohmann::json::array();
    // Writes the four-number form whichever form was loaded.
    for (const Keyframe& k : c.Keys()) a.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return a;
}

} // namespace engine

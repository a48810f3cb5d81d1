#pragma once

#include <string>
#include <string_view>

namespace engine {

// A clip of an animator graph. There are no curves: a clip is its name, its
// length in seconds and whether it loops.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = true;
};

// A clip playing on a layer with its blend weight.
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

// What a layer of an animator is playing: a copy, valid after the animator
// has moved on. A default-constructed record names no state.
class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;

    // True when `name` is the state's name ("Troo|Walk") or its full path with
    // the layer ("Base Layer.Troo|Walk").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const { return !name_.empty() && tag == tag_; }
    const std::string& Name() const { return name_; }
    const std::string& Tag() const { return tag_; }
    // Whole cycles played plus the fraction of the current cycle.
    float NormalizedTime() const { return static_cast<float>(normalizedTime_); }
    double NormalizedTimeAsDouble() const { return normalizedTime_; }
    // Seconds of one cycle at the state's speed (clip length / |speed|); 1 for a state without a clip.
    float Length() const { return length_; }
    float Speed() const { return speed_; }
    float SpeedMultiplier() const { return speedMultiplier_; }
    bool Loop() const { return loop_; }
    int FullPathHash() const { return fullPathHash_; }
    int ShortNameHash() const { return shortNameHash_; }
    int TagHash() const { return tagHash_; }
    bool IsValid() const { return !name_.empty(); }

private:
    friend class Animator;
    std::string name_;
    std::string layerName_;
    std::string tag_;
    double normalizedTime_ = 0.0;
    float length_ = 0.0f;
    float speed_ = 1.0f;
    float speedMultiplier_ = 1.0f;
    bool loop_ = false;
    int fullPathHash_ = 0;
    int shortNameHash_ = 0;
    int tagHash_ = 0;
};

// The transition a layer is in: its own normalised time (0 at the start, 1 at
// the end) and duration. A default-constructed record is no transition.
class AnimatorTransitionInfo {
public:
    AnimatorTransitionInfo() = default;

    // True for "Source -> Destination" (state names) or the transition's own name.
    bool IsName(std::string_view name) const;
    bool IsUserName(std::string_view name) const { return !name_.empty() && name == name_; }
    float NormalizedTime() const { return normalizedTime_; }
    // In seconds, or in cycles of the source state when DurationIsNormalized().
    float Duration() const { return duration_; }
    bool DurationIsNormalized() const { return normalizedDuration_; }
    bool AnyState() const { return anyState_; }
    int NameHash() const { return nameHash_; }
    int UserNameHash() const { return userNameHash_; }
    bool IsValid() const { return !path_.empty(); }

private:
    friend class Animator;
    std::string path_; // "Source -> Destination"
    std::string name_;
    float normalizedTime_ = 0.0f;
    float duration_ = 0.0f;
    bool normalizedDuration_ = false;
    bool anyState_ = false;
    int nameHash_ = 0;
    int userNameHash_ = 0;
};

} // namespace engine

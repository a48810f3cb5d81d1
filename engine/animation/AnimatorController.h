#pragma once

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// "float", "int", "bool" or "trigger", as content names the types.
const char* ParameterTypeName(AnimatorControllerParameterType type);

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEqual, Trigger };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    int parameter = -1; // index into the controller's parameters
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string name;     // optional name of the author's choosing
    int destination = -1; // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f; // normalised time of the source state
    float duration = 0.0f; // seconds, or cycles of the source state when normalizedDuration
    bool normalizedDuration = false;
    float offset = 0.0f;              // normalised time at which the destination starts
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorState {
    std::string name; // "Prefix|State"
    std::string tag;
    int nameHash = 0;
    int fullPathHash = 0;
    int tagHash = 0;
    int clip = -1; // index into the controller's clips, -1 for none
    float speed = 1.0f;
    int speedParameter = -1; // a float parameter multiplying the speed, -1 for none
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

// An animator graph, loaded from content:
//   {"asset": "AnimatorController",
//    "parameters": [{"name": "Move", "type": "int", "default": 0},      // float, int, bool, trigger
//                   {"name": "Revival", "type": "trigger"}],
//    "layers": [{"name": "Base Layer", "default": "Troo|Idle",
//      "states": [
//        {"name": "Troo|Idle", "clip": "Troo|Idle", "length": 2, "loop": true, "speed": 1,
//         "tag": "", "speedParameter": "AnimSpeed",
//         "transitions": [
//           {"to": "Troo|Walk", "when": [["Move", "equals", 1]], "duration": 0.25},
//           {"to": "Troo|Idle", "exitTime": 0.9, "normalizedDuration": 0.1, "offset": 0}]},
//        {"name": "Troo|Pose"}],                                        // a state without a clip
//      "anyState": [{"to": "Troo|Die", "when": [["Idle", "equals", -1]], "toSelf": false}]}]}
// Conditions are [parameter, mode] or [parameter, mode, threshold] with mode
// "greater", "less" (float, int), "equals", "notEqual" (int), "true", "false"
// (bool) or "trigger" (trigger). A transition needs conditions, an exit time,
// or both; "duration" is in seconds, "normalizedDuration" in cycles of the
// source state (one of them; default 0, an instant switch). A clip is named
// by "clip" with its "length" (seconds, default 1) and "loop" (default true);
// states that name the same clip must agree on its length and loop. Bad
// graphs raise ContentError naming the file and the field.
class AnimatorController : public Asset {
    ENGINE_TYPE(AnimatorController, Asset)
public:
    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;

    const std::vector<AnimatorControllerParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& Layers() const { return layers_; }
    // Every clip of the graph, in the order the states first name them.
    const std::vector<AnimationClip>& AnimationClips() const { return clips_; }
    const AnimationClip* Clip(int index) const;

    // The parameter of this name, or -1.
    int FindParameter(std::string_view name) const;
    int FindParameter(int nameHash) const;
    // The state of this name (or "Layer.Name") in the layer, or -1.
    int FindState(int layer, std::string_view name) const;
    int FindState(int layer, int hash) const;

    // The same 32-bit hash the state records carry (FNV-1a of the text).
    static int StringToHash(std::string_view text);

    // Builds a graph in code (tests and generated data); validates as content loading does.
    void LoadFromText(std::string_view json, const std::string& shownName = "graph");

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimationClip> clips_;
};

} // namespace engine

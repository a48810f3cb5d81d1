/*
 * Turns the JSON description of an animator graph into parameters, layers and a shared clip table,
 * and answers lookups on the result. LoadFromText parses the text and hands it to LoadFromJson,
 * which reads the parameters first, then for each layer its states and after those its
 * transitions, because later parts name earlier ones and the names are stored as vector indexes.
 * Errors go through the LoadContext, with Field marking the place being read, and the code counts
 * on Fail and FailType not returning. Lookups give -1 or null when nothing matches.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/scene/FieldTraits.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistration.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER(AnimatorController)

namespace {

using Json = nlohmann::json;

// Refuses keys outside the allowed list, so a misspelt optional field is an error instead of
// silently taking its default. The key "comment" is accepted in each object checked here. A new
// field must be added to the caller's list before it can be read.
void RequireObject(const Json& j, LoadContext& ctx, std::initializer_list<std::string_view> allowed) {
    if (!j.is_object()) detail::FailType(ctx, j, "an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = it.key() == "comment";
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) {
            auto f = ctx.Field(it.key());
            ctx.Fail("unknown field");
        }
    }
}

// An empty string fails like a wrong type, so names read through here are never empty.
// AnimatorStateInfo depends on that, since it takes an empty name to mean no state.
std::string RequireString(const Json& j, std::string_view key, LoadContext& ctx) {
    auto f = ctx.Field(std::string(key));
    if (!j.contains(key)) ctx.Fail("is missing");
    const Json& v = j.at(std::string(key));
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) detail::FailType(ctx, v, "a name");
    return v.get<std::string>();
}

// The fallback applies only when the key is absent; a key that is present must hold a valid
// number.
float OptionalFloat(const Json& j, std::string_view key, float fallback, LoadContext& ctx) {
    if (!j.contains(key)) return fallback;
    auto f = ctx.Field(std::string(key));
    const Json& v = j.at(std::string(key));
    const float value = detail::LoadFloat(v, ctx);
    // NaN compares false with everything, so without this test it would slip through the callers'
    // range checks such as "length <= 0".
    if (!std::isfinite(value)) ctx.Fail("must be a finite number");
    return value;
}

bool OptionalBool(const Json& j, std::string_view key, bool fallback, LoadContext& ctx) {
    if (!j.contains(key)) return fallback;
    auto f = ctx.Field(std::string(key));
    const Json& v = j.at(std::string(key));
    if (!v.is_boolean()) detail::FailType(ctx, v, "a bool");
    return v.get<bool>();
}

struct ModeName {
    const char* name;
    AnimatorConditionMode mode;
};
// Each entry pairs the spelling with its mode, so the order is free. A new mode also needs a case
// in ModeFits, a decision in needsThreshold and a mention in the "unknown mode" message.
constexpr ModeName kModes[] = {
    {"true", AnimatorConditionMode::True},       {"false", AnimatorConditionMode::False},
    {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
    {"trigger", AnimatorConditionMode::Trigger},
};

// Decides which comparisons a parameter type supports. Float takes only greater and less, as exact
// equality on rounded values is unreliable; Int takes all four numeric modes.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorControllerParameterType;
    switch (mode) {
    case M::True:
    case M::False:
        return type == T::Bool;
    case M::Greater:
    case M::Less:
        return type == T::Float || type == T::Int;
    case M::Equals:
    case M::NotEqual:
        return type == T::Int;
    case M::Trigger:
        return type == T::Trigger;
    }
    // Reached only by a value outside the enumerators. Having no default case lets compilers warn
    // when a new mode is not handled above.
    return false;
}

} // namespace

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "float";
    case AnimatorControllerParameterType::Int:
        return "int";
    case AnimatorControllerParameterType::Bool:
        return "bool";
    case AnimatorControllerParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// For each byte the hash is xored first and multiplied second; swapping the steps would give
// different values. The unsigned arithmetic wraps modulo 2^32, and the result is often negative as
// an int: "a" gives 0xE40C292C, which is -468965076. Negative hashes are therefore ordinary values
// and not a sign of failure.
int AnimatorController::StringToHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed,
        // changing the upper bits and making the hash of non-ASCII text depend on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// A state without a clip holds -1, which comes out as null here along with other indexes out of
// range. The pointer refers into clips_, so a later successful load of this controller invalidates
// it.
const AnimationClip* AnimatorController::Clip(int index) const {
    return index >= 0 && index < static_cast<int>(clips_.size()) ? &clips_[index] : nullptr;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Loading compares names and not hashes, so if two names had the same hash, the one declared first
// would be found.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const AnimatorControllerLayer& l = layers_[layer];
    for (std::size_t i = 0; i < l.states.size(); ++i) {
        const std::string& n = l.states[i].name;
        if (name == n) return static_cast<int>(i);
        // Compares the "Layer.Name" form without building a string. The size test comes first
        // because it keeps the index and both substr calls in range. For "Base Layer.Troo|Idle"
        // the sizes are 10 + 1 + 9 = 20, the dot sits at index 10 and the state name starts at 11.
        if (name.size() == l.name.size() + 1 + n.size() && name.substr(0, l.name.size()) == l.name &&
            name[l.name.size()] == '.' && name.substr(l.name.size() + 1) == n)
            return static_cast<int>(i);
    }
    return -1;
}

// Accepts the hash of the short name or of the full path, and the first state matching either one
// wins. The full path must be hashed with the layer name in front, as LoadFromJson does.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const AnimatorControllerLayer& l = layers_[layer];
    for (std::size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].nameHash == hash || l.states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

void AnimatorController::LoadFromText(std::string_view text, const std::string& shownName) {
    LoadContext ctx(shownName);
    Json json;
    // A syntax error is passed to the context, so it is reported under shownName like an error in
    // the graph's content.
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        ctx.Fail(std::string("not valid JSON: ") + e.what());
    }
    LoadFromJson(json, ctx);
}

// Builds the whole graph in local vectors and stores it in the members only at the end, so a load
// that fails part way leaves the previous graph untouched.
void AnimatorController::LoadFromJson(const Json& json, LoadContext& ctx) {
    RequireObject(json, ctx, {"asset", "parameters", "layers"});
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<AnimationClip> clips;

    // ---- parameters
    if (json.contains("parameters")) {
        const Json& list = json["parameters"];
        if (!list.is_array()) {
            auto pf = ctx.Field("parameters");
            detail::FailType(ctx, list, "an array of parameters");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto f = ctx.Field("parameters[" + std::to_string(i) + "]");
            const Json& p = list[i];
            RequireObject(p, ctx, {"name", "type", "default"});
            AnimatorControllerParameter param;
            param.name = RequireString(p, "name", ctx);
            param.nameHash = StringToHash(param.name);
            const std::string type = RequireString(p, "type", ctx);
            {
                // The inner scope limits the "type" field to this check; the duplicate test below
                // is reported against the parameter as a whole.
                auto tf = ctx.Field("type");
                if (type == "float")
                    param.type = AnimatorControllerParameterType::Float;
                else if (type == "int")
                    param.type = AnimatorControllerParameterType::Int;
                else if (type == "bool")
                    param.type = AnimatorControllerParameterType::Bool;
                else if (type == "trigger")
                    param.type = AnimatorControllerParameterType::Trigger;
                else
                    ctx.Fail("unknown parameter type '" + type + "' (float, int, bool or trigger)");
            }
            // Only the parameters before this one are in the list yet, so each pair is compared
            // once. Unique names are what make the index from findParameter unambiguous.
            for (const AnimatorControllerParameter& other : parameters)
                if (other.name == param.name) ctx.Fail("parameter '" + param.name + "' is declared twice");
            if (p.contains("default")) {
                auto df = ctx.Field("default");
                const Json& d = p["default"];
                // The declared type picks which default member is filled, and the other two keep
                // their zero values. That is why the type has to be read before the default.
                switch (param.type) {
                case AnimatorControllerParameterType::Float:
                    param.defaultFloat = detail::LoadFloat(d, ctx);
                    break;
                case AnimatorControllerParameterType::Int:
                    // A number written with a fraction part counts as floating point in the JSON
                    // library, so 2 is accepted and 2.0 is refused.
                    if (!d.is_number_integer()) detail::FailType(ctx, d, "a whole number");
                    param.defaultInt = d.get<int>();
                    break;
                case AnimatorControllerParameterType::Bool:
                    if (!d.is_boolean()) detail::FailType(ctx, d, "a bool");
                    param.defaultBool = d.get<bool>();
                    break;
                case AnimatorControllerParameterType::Trigger:
                    ctx.Fail("a trigger has no default");
                }
            }
            parameters.push_back(std::move(param));
        }
    }
    // The member FindParameter can't be used while loading: parameters_ still holds the previous
    // graph until the end of this method.
    auto findParameter = [&](const std::string& name) {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name) return static_cast<int>(i);
        return -1;
    };

    // ---- layers
    if (!json.contains("layers") || !json["layers"].is_array() || json["layers"].empty()) {
        auto lf = ctx.Field("layers");
        ctx.Fail("a graph needs at least one layer");
    }
    const Json& layerList = json["layers"];
    for (std::size_t li = 0; li < layerList.size(); ++li) {
        auto layerField = ctx.Field("layers[" + std::to_string(li) + "]");
        const Json& lj = layerList[li];
        RequireObject(lj, ctx, {"name", "default", "states", "anyState"});
        AnimatorControllerLayer layer;
        // An unnamed layer keeps the name "Base Layer". At most one layer can leave its name out,
        // since a second one would fail the duplicate test below.
        if (lj.contains("name")) layer.name = RequireString(lj, "name", ctx);
        for (const AnimatorControllerLayer& other : layers)
            if (other.name == layer.name) ctx.Fail("layer '" + layer.name + "' is declared twice");

        // States first (names and clips), transitions once every state is known.
        {
            auto sf = ctx.Field("states");
            if (!lj.contains("states") || !lj["states"].is_array() || lj["states"].empty())
                ctx.Fail("a layer needs at least one state");
        }
        const Json& stateList = lj["states"];
        for (std::size_t si = 0; si < stateList.size(); ++si) {
            auto sf = ctx.Field("states[" + std::to_string(si) + "]");
            const Json& sj = stateList[si];
            RequireObject(
                sj, ctx, {"name", "clip", "length", "loop", "speed", "speedParameter", "tag", "transitions"});
            AnimatorState state;
            state.name = RequireString(sj, "name", ctx);
            // Names need to be unique only within their layer. The same name in another layer has
            // the same nameHash but a fullPathHash built from a different path.
            for (const AnimatorState& other : layer.states)
                if (other.name == state.name) ctx.Fail("state '" + state.name + "' is declared twice");
            state.nameHash = StringToHash(state.name);
            state.fullPathHash = StringToHash(layer.name + "." + state.name);
            // Read without RequireString because an empty tag is allowed, while an empty name is
            // not.
            if (sj.contains("tag")) {
                auto tf = ctx.Field("tag");
                if (!sj["tag"].is_string()) detail::FailType(ctx, sj["tag"], "a text");
                state.tag = sj["tag"].get<std::string>();
            }
            state.tagHash = StringToHash(state.tag);
            state.speed = OptionalFloat(sj, "speed", 1.0f, ctx);
            if (sj.contains("speedParameter")) {
                const std::string name = RequireString(sj, "speedParameter", ctx);
                auto spf = ctx.Field("speedParameter");
                // Resolved to an index now, which works because all parameters are already loaded.
                // The range test has to precede the type test, which uses the index.
                state.speedParameter = findParameter(name);
                if (state.speedParameter < 0) ctx.Fail("no parameter '" + name + "'");
                if (parameters[state.speedParameter].type != AnimatorControllerParameterType::Float)
                    ctx.Fail("parameter '" + name + "' is not a float");
            }
            if (sj.contains("clip")) {
                AnimationClip clip;
                clip.name = RequireString(sj, "clip", ctx);
                clip.length = OptionalFloat(sj, "length", 1.0f, ctx);
                clip.loop = OptionalBool(sj, "loop", true, ctx);
                if (clip.length <= 0.0f) {
                    auto f = ctx.Field("length");
                    ctx.Fail("a clip's length must be above 0");
                }
                // States that name the same clip share one entry. If "Walk" is first given with
                // length 2, a later state that names "Walk" without a length counts as 1 and
                // fails, so the values must be repeated on each use.
                int index = -1;
                for (std::size_t ci = 0; ci < clips.size(); ++ci)
                    if (clips[ci].name == clip.name) index = static_cast<int>(ci);
                if (index < 0) {
                    index = static_cast<int>(clips.size());
                    clips.push_back(clip);
                } else if (clips[index].length != clip.length || clips[index].loop != clip.loop) {
                    auto f = ctx.Field("clip");
                    ctx.Fail("clip '" + clip.name + "' is given another length or loop elsewhere");
                }
                // An index stays valid when clips grows and moves its elements; a pointer would
                // not.
                state.clip = index;
            } else if (sj.contains("length") || sj.contains("loop")) {
                auto f = ctx.Field(sj.contains("length") ? "length" : "loop");
                ctx.Fail("only a state with a clip has a length or loop");
            }
            layer.states.push_back(std::move(state));
        }
        {
            if (lj.contains("default")) {
                const std::string name = RequireString(lj, "default", ctx);
                auto df = ctx.Field("default");
                // The member starts at 0, so a layer that gives no default begins in its first
                // state, which the check on "states" ensures exists. It is set to -1 here so that
                // a name that matches nothing can be told apart from state 0.
                layer.defaultState = -1;
                for (std::size_t si = 0; si < layer.states.size(); ++si)
                    if (layer.states[si].name == name) layer.defaultState = static_cast<int>(si);
                if (layer.defaultState < 0) ctx.Fail("no state '" + name + "'");
            }
        }

        // Shared by state and any-state transitions; anyState only decides whether "toSelf" is
        // permitted. It looks up destinations in layer.states, so it must not be called before the
        // state loop has finished.
        auto loadTransition = [&](const Json& tj, bool anyState) {
            RequireObject(
                tj, ctx,
                {"to", "when", "exitTime", "duration", "normalizedDuration", "offset", "name", "toSelf"});
            AnimatorStateTransition t;
            const std::string to = RequireString(tj, "to", ctx);
            // Searches this layer alone and compares short names, so a transition can't lead to
            // another layer and the "Layer.Name" form is not understood here.
            for (std::size_t si = 0; si < layer.states.size(); ++si)
                if (layer.states[si].name == to) t.destination = static_cast<int>(si);
            if (t.destination < 0) {
                auto f = ctx.Field("to");
                ctx.Fail("no state '" + to + "'");
            }
            if (tj.contains("name")) t.name = RequireString(tj, "name", ctx);
            // Presence is what counts: an explicit "exitTime": 0 sets hasExitTime, whereas leaving
            // the key out does not. The fallback of 0 is never used in this branch.
            if (tj.contains("exitTime")) {
                t.hasExitTime = true;
                t.exitTime = OptionalFloat(tj, "exitTime", 0.0f, ctx);
                if (t.exitTime < 0.0f) {
                    auto f = ctx.Field("exitTime");
                    ctx.Fail("must not be negative");
                }
            }
            if (tj.contains("duration") && tj.contains("normalizedDuration"))
                ctx.Fail("give \"duration\" or \"normalizedDuration\", not both");
            // The flag selects both the key to read and the unit of the result. With neither key
            // given it is false and the duration is 0 seconds.
            t.normalizedDuration = tj.contains("normalizedDuration");
            t.duration =
                OptionalFloat(tj, t.normalizedDuration ? "normalizedDuration" : "duration", 0.0f, ctx);
            if (t.duration < 0.0f) {
                auto f = ctx.Field(t.normalizedDuration ? "normalizedDuration" : "duration");
                ctx.Fail("must not be negative");
            }
            t.offset = OptionalFloat(tj, "offset", 0.0f, ctx);
            if (tj.contains("toSelf")) {
                // Even "toSelf": false is refused on a state's own transition, because the test is
                // for the key and not its value.
                if (!anyState) {
                    auto f = ctx.Field("toSelf");
                    ctx.Fail("only an any-state transition has \"toSelf\"");
                }
                t.canTransitionToSelf = OptionalBool(tj, "toSelf", false, ctx);
            }
            if (tj.contains("when")) {
                const Json& when = tj["when"];
                if (!when.is_array()) {
                    auto wf = ctx.Field("when");
                    detail::FailType(ctx, when, "an array of conditions");
                }
                for (std::size_t ci = 0; ci < when.size(); ++ci) {
                    auto cf = ctx.Field("when[" + std::to_string(ci) + "]");
                    const Json& c = when[ci];
                    // The array and size tests come before c[0] and c[1] are read, so a short or
                    // non-array condition ends in this message and not in an access out of bounds.
                    if (!c.is_array() || c.size() < 2 || c.size() > 3 || !c[0].is_string() ||
                        !c[1].is_string())
                        detail::FailType(ctx, c, "[parameter, mode] or [parameter, mode, threshold]");
                    AnimatorCondition cond;
                    const std::string pname = c[0].get<std::string>();
                    cond.parameter = findParameter(pname);
                    if (cond.parameter < 0) ctx.Fail("no parameter '" + pname + "'");
                    const std::string mode = c[1].get<std::string>();
                    bool found = false;
                    for (const ModeName& m : kModes)
                        if (mode == m.name) cond.mode = m.mode, found = true;
                    if (!found)
                        ctx.Fail("unknown mode '" + mode +
                                 "' (greater, less, equals, notEqual, true, false or trigger)");
                    const AnimatorControllerParameterType type = parameters[cond.parameter].type;
                    if (!ModeFits(cond.mode, type))
                        ctx.Fail("mode '" + mode + "' does not fit " + ParameterTypeName(type) +
                                 " parameter '" + pname + "'");
                    // The modes that compare with a number. The array must then have exactly three
                    // entries, otherwise exactly two: ["Move", "equals", 1] passes, while ["Move",
                    // "equals"] and a "trigger" condition with a third entry both fail.
                    const bool needsThreshold = cond.mode == AnimatorConditionMode::Greater ||
                                                cond.mode == AnimatorConditionMode::Less ||
                                                cond.mode == AnimatorConditionMode::Equals ||
                                                cond.mode == AnimatorConditionMode::NotEqual;
                    if (needsThreshold != (c.size() == 3))
                        ctx.Fail(needsThreshold ? "mode '" + mode + "' needs a threshold"
                                                : "mode '" + mode + "' takes no threshold");
                    if (needsThreshold) {
                        if (!c[2].is_number()) detail::FailType(ctx, c[2], "a number");
                        // An Int parameter takes whole thresholds only, so 1 passes and 1.0 does
                        // not, the same rule as for its default.
                        if (type == AnimatorControllerParameterType::Int && !c[2].is_number_integer())
                            detail::FailType(ctx, c[2], "a whole number");
                        cond.threshold = c[2].get<float>();
                    }
                    t.conditions.push_back(cond);
                }
            }
            // With neither, nothing would determine when the transition is taken.
            if (t.conditions.empty() && !t.hasExitTime)
                ctx.Fail("a transition needs conditions or an exit time");
            return t;
        };

        // Second pass over the same JSON array. The first pass added exactly one state per entry
        // or failed, so si refers to the same state in stateList and layer.states. Keep the two in
        // step if entries are ever skipped or reordered.
        for (std::size_t si = 0; si < stateList.size(); ++si) {
            const Json& sj = stateList[si];
            if (!sj.contains("transitions")) continue;
            auto sf = ctx.Field("states[" + std::to_string(si) + "]");
            const Json& list = sj["transitions"];
            if (!list.is_array()) {
                auto tf = ctx.Field("transitions");
                detail::FailType(ctx, list, "an array of transitions");
            }
            for (std::size_t ti = 0; ti < list.size(); ++ti) {
                auto f = ctx.Field("transitions[" + std::to_string(ti) + "]");
                layer.states[si].transitions.push_back(loadTransition(list[ti], false));
            }
        }
        if (lj.contains("anyState")) {
            const Json& list = lj["anyState"];
            if (!list.is_array()) {
                auto af = ctx.Field("anyState");
                detail::FailType(ctx, list, "an array of transitions");
            }
            for (std::size_t ti = 0; ti < list.size(); ++ti) {
                auto f = ctx.Field("anyState[" + std::to_string(ti) + "]");
                AnimatorStateTransition t = loadTransition(list[ti], true);
                // An exit time is measured on the source state, and an any-state transition has no
                // fixed one. Together with the check in loadTransition, this means each any-state
                // transition has at least one condition.
                if (t.hasExitTime) ctx.Fail("an any-state transition has no exit time");
                layer.anyStateTransitions.push_back(std::move(t));
            }
        }
        layers.push_back(std::move(layer));
    }

    // Nothing from here on reports an error, so parameters, layers and clips are replaced together
    // and the indexes between them stay consistent.
    parameters_ = std::move(parameters);
    layers_ = std::move(layers);
    clips_ = std::move(clips);
}

} // namespace engine

/*
 * Turns event entries from content into method calls by name. Loading checks each JSON entry and
 * fills a PersistentCall; calling it searches the target's components for the type and method at
 * that moment. Nothing found is cached, so a later call sees the components as they are then.
 * Copying passes each target through the reference traits again.
 */
#include "engine/core/Event.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Runs the method on at most one component: the first, in component order, that passes the type
// test and has the method.
void PersistentCall::Call(const MessageArg& dynamicArg) const {
    SceneObject* object = target.Get();
    if (!object) return; // its target is gone: the call does nothing, as a missing listener would
    const MessageArg& arg = hasArg ? this->arg : dynamicArg;
    for (const auto& c : object->Components()) {
        if (!c) continue;
        // Find's result is used unchecked because loading refuses unknown names; a type set from
        // code must be registered as well.
        if (!type.empty() && !c->GetType().IsA(*TypeRegistry::Find(type))) continue;
        const MethodInfo* m = c->GetType().FindMethod(method);
        if (!m) continue;
        World::Guard(c.get(), method.c_str(),
                     [&] { c->CallMethod(method, m->takesArgument ? arg : MessageArg{}); });
        // Leaving right after the call also means the loop never steps on through a component list
        // that the method may have changed.
        return;
    }
    Log::Warning("event call: no " + (type.empty() ? std::string("component") : type) + " with method " +
                 method + " on '" + object->Name() + "'");
}

namespace detail {

void LoadPersistentCalls(std::vector<PersistentCall>& out, const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_array()) FailType(ctx, value, "an array of calls");
    // Cleared first so that each entry starts from defaults; resize alone would keep an old type
    // or arg where the new entry has none.
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto f = ctx.Field("[" + std::to_string(i) + "]");
        const nlohmann::json& call = value[i];
        if (!call.is_object() || !call.contains("target") || !call.contains("method") ||
            !call["method"].is_string())
            ctx.Fail("a call needs \"target\" and \"method\"");
        PersistentCall& pc = out[i];
        {
            auto t = ctx.Field("target");
            FieldTraits<Ref<SceneObject>>::Load(pc.target, call["target"], ctx);
        }
        pc.method = call["method"].get<std::string>();
        if (auto t = call.find("type"); t != call.end()) {
            if (!t->is_string()) ctx.Fail("type must be a component type name");
            pc.type = t->get<std::string>();
            if (!TypeRegistry::Find(pc.type)) ctx.Fail("unknown component type '" + pc.type + "'");
        }
        if (auto a = call.find("arg"); a != call.end()) {
            pc.hasArg = true;
            // Whole numbers are tested before numbers in general, which include them: 3 is stored
            // as an int, 3.0 as a float.
            if (a->is_boolean())
                pc.arg = a->get<bool>();
            else if (a->is_number_integer())
                pc.arg = a->get<int>();
            else if (a->is_number())
                pc.arg = a->get<float>();
            else if (a->is_string())
                pc.arg = a->get<std::string>();
            else if (a->is_array()) {
                std::vector<int> ints;
                for (auto& e : *a) {
                    if (!e.is_number_integer()) ctx.Fail("arg arrays hold whole numbers");
                    ints.push_back(e.get<int>());
                }
                pc.arg = ints;
            } else {
                ctx.Fail("arg must be a bool, number, text or array of whole numbers");
            }
        }
    }
}

void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst,
                         const CopyContext& ctx) {
    dst = src;
    // The assignment sized dst to match src, so both can share the index.
    for (std::size_t i = 0; i < src.size(); ++i)
        FieldTraits<Ref<SceneObject>>::Copy(src[i].target, dst[i].target, ctx);
}

// No calls give an empty array, not null.
nlohmann::json SavePersistentCalls(const std::vector<PersistentCall>& calls) {
    nlohmann::json out = nlohmann::json::array();
    for (const PersistentCall& c : calls) out.push_back({{"type", c.type}, {"method", c.method}});
    return out;
}

} // namespace detail
} // namespace engine

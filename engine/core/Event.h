#pragma once

// Events with listeners added at run time and, from content, persistent calls
// of a method by name on a component ("serialisable events"):
//   "onClick": [{"target": {"ref": "Canvas/Panel"}, "type": "UIMainScene", "method": "ShowPanel",
//                "arg": "MiniMapPanel"}]
// Invoke calls the persistent calls first, then the run-time listeners, in the
// order they were added. A persistent call without "arg" receives the event's
// own argument when the event has one. Listeners added or removed during an
// Invoke take effect from the next Invoke.

#include "engine/scene/FieldTraits.h"
#include "engine/scene/Message.h"

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

struct PersistentCall {
    Ref<SceneObject> target;
    std::string type; // component type; empty: the first component with the method
    std::string method;
    MessageArg arg; // none: the event's own argument, when it has one
    bool hasArg = false;

    void Call(const MessageArg& dynamicArg) const;
};

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the run-time listeners; persistent calls from content stay.
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    std::size_t PersistentCount() const { return persistent.size(); }

    void Invoke(Args... args) {
        if (!persistent.empty()) {
            MessageArg dynamicArg = ToArg(args...);
            for (const PersistentCall& call : persistent) call.Call(dynamicArg);
        }
        if (listeners_.empty()) return;
        std::vector<Entry> snapshot = listeners_;
        for (Entry& e : snapshot) e.fn(args...);
    }

    std::vector<PersistentCall> persistent;

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    static MessageArg ToArg() { return {}; }
    template <class A, class... Rest>
    static MessageArg ToArg(const A& a, const Rest&...) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                      std::is_same_v<D, std::string> || std::is_same_v<D, std::vector<int>>) {
            return MessageArg(a);
        } else if constexpr (std::is_same_v<D, double>) {
            return MessageArg(static_cast<float>(a));
        } else {
            return {};
        }
    }

    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

namespace detail {
void LoadPersistentCalls(std::vector<PersistentCall>& out, const nlohmann::json& value, LoadContext& ctx);
void CopyPersistentCalls(const std::vector<PersistentCall>& src, std::vector<PersistentCall>& dst,
                         const CopyContext& ctx);
nlohmann::json SavePersistentCalls(const std::vector<PersistentCall>& calls);
} // namespace detail

template <class... Args>
struct FieldTraits<Event<Args...>> {
    static std::string Name() { return "event"; }
    static void Load(Event<Args...>& out, const nlohmann::json& value, LoadContext& ctx) {
        detail::LoadPersistentCalls(out.persistent, value, ctx);
    }
    static void Copy(const Event<Args...>& src, Event<Args...>& dst, const CopyContext& ctx) {
        detail::CopyPersistentCalls(src.persistent, dst.persistent, ctx);
    }
    static nlohmann::json Save(const Event<Args...>& e) { return detail::SavePersistentCalls(e.persistent); }
};

} // namespace engine

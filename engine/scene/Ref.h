#pragma once

#include "engine/core/Error.h"
#include "engine/scene/EngineObject.h"

#include <functional>
#include <string>
#include <type_traits>

namespace engine {

// A handle to an engine object that reads as missing once its target is
// destroyed. Using a missing handle through -> or * raises MissingReferenceError,
// which the engine catches at the callback boundary: the callback ends there.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const EngineObject*>(object)->Id() : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {
        if (!other.Get()) id_ = other.Id(); // keep a stale id stale
    }

    // The target, or null when it is missing or destroyed.
    T* Get() const {
        EngineObject* o = EngineObject::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // True when the handle was never set (as opposed to set and since destroyed).
    bool IsUnset() const { return id_.IsNull(); }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    // The target as another type when it is one, else an empty handle.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p)
            throw MissingReferenceError(id_.IsNull() ? "reference not set"
                                                     : "reference to a destroyed object");
        return *p;
    }

    ObjectId id_{};
};

// Raises MissingReferenceError when `p` is null; returns it otherwise.
template <class T>
T& Require(T* p, const char* what = "reference") {
    if (!p) throw MissingReferenceError(std::string(what) + " is missing");
    return *p;
}

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const {
        return std::hash<std::uint64_t>()((std::uint64_t(r.Id().index) << 32) | r.Id().generation);
    }
};

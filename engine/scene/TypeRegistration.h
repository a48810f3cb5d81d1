/*
 * Builds the TypeInfo of one reflected type, with its base, factory, cast and component callbacks
 * as far as the type allows them, and adds it to TypeRegistry once its fields are reflected.
 */
#pragma once

// Included by the .cpp of each reflected engine-object type, before ENGINE_REGISTER.

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
const TypeInfo& RegisterType(const char* name) {
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_same_v<typename T::Super, EngineObject>) base = &T::Super::StaticType();
    auto* info = new TypeInfo(name, base);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->factory_ = [] { return std::unique_ptr<EngineObject>(new T()); };
    }
    // Casting through T gives the address of the T part, which can differ from the EngineObject
    // address.
    info->cast_ = [](EngineObject* o) -> void* { return static_cast<T*>(o); };
    if constexpr (std::is_base_of_v<Component, T>) info->callbacks_ = detail::ComponentCallbacks<T>();
    detail::RunReflect<T>(*info);
    TypeRegistry::Add(info);
    return *info;
}

} // namespace engine

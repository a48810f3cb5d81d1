#pragma once

// Component and asset reflection: each type declares its fields and its
// callable-by-name methods once, in a static Reflect function. The same
// declaration loads the type from content, copies it for Instantiate and lists
// it for tools and tests.
//
//   class Mover : public engine::Component {
//       ENGINE_TYPE(Mover, engine::Component)
//   public:
//       float speed = 2.0f;                       // the default is the initialiser
//       engine::Ref<engine::SceneObject> target;
//       void Hide();
//       static void Reflect(engine::TypeBuilder<Mover>& t) {
//           t.Field("speed", &Mover::speed);
//           t.Field("target", &Mover::target);
//           t.Method("Hide", &Mover::Hide);
//       }
//   };
//   ENGINE_REGISTER(Mover)   // in the .cpp
//
// Only declared fields are loaded and copied: Instantiate copies exactly what
// content could set, as the platform this engine copies does.

#include "engine/scene/EngineObject.h"
#include "engine/scene/Message.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class LoadContext;
class CopyContext;

// One declared field of a type. `instance` points at an object of exactly the
// declaring type (TypeInfo::Cast gives it for engine objects).
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return name_; }
    virtual std::string TypeName() const = 0;
    virtual void Load(void* instance, const nlohmann::json& value, LoadContext& ctx) const = 0;
    virtual void Copy(const void* src, void* dst, const CopyContext& ctx) const = 0;
    virtual nlohmann::json Save(const void* instance) const = 0;

private:
    std::string name_;
};

// A method that can be called by name with one MessageArg.
struct MethodInfo {
    std::string name;
    // Calls the method; returns false and fills `error` when the argument does not fit.
    std::function<bool(void* instance, const MessageArg& arg, std::string& error)> call;
    // Whether the method takes an argument.
    bool takesArgument = false;
    // The type that declared it; its Cast gives the `instance` to pass.
    const TypeInfo* owner = nullptr;
};

// Callbacks a component type overrides; the frame loop keeps a list per callback.
enum CallbackFlags : unsigned {
    kCallsFixedUpdate = 1u << 0,
    kCallsUpdate = 1u << 1,
    kCallsLateUpdate = 1u << 2,
    kCallsCollision = 1u << 3,
    kCallsTrigger = 1u << 4,
    kCallsParticle = 1u << 5,
    kCallsGui = 1u << 6,
};

class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base);

    const std::string& Name() const { return name_; }
    const TypeInfo* Base() const { return base_; }
    bool IsA(const TypeInfo& other) const;
    bool IsAbstract() const { return !factory_; }
    unsigned Callbacks() const { return callbacks_; }

    // Own fields and methods (not the base's); FindField/FindMethod also search the bases.
    const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every field, base type's first, with the type that declares it.
    void ForEachField(const std::function<void(const TypeInfo& owner, const FieldInfo&)>& fn) const;

    // Creates a default object of this type (engine objects only; null for abstract types).
    std::unique_ptr<EngineObject> Create() const;
    // Pointer to the part of `object` that this type's fields address.
    void* Cast(EngineObject* object) const { return cast_(object); }
    const void* Cast(const EngineObject* object) const { return cast_(const_cast<EngineObject*>(object)); }

    // Loads every field present in `json` (an object); unknown keys are errors
    // unless `ignoreKeys` lists them.
    void LoadFields(EngineObject* object, const nlohmann::json& json, LoadContext& ctx,
                    std::initializer_list<std::string_view> ignoreKeys = {}) const;
    void CopyFields(const EngineObject* src, EngineObject* dst, const CopyContext& ctx) const;
    nlohmann::json SaveFields(const EngineObject* object) const;

    // Struct variants: `instance` is a plain value of this type.
    void LoadStruct(void* instance, const nlohmann::json& json, LoadContext& ctx) const;
    void CopyStruct(const void* src, void* dst, const CopyContext& ctx) const;
    nlohmann::json SaveStruct(const void* instance) const;

    // Set up by TypeBuilder and the registration templates.
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<MethodInfo> methods_;
    std::function<std::unique_ptr<EngineObject>()> factory_;
    void* (*cast_)(EngineObject*) = nullptr;
    unsigned callbacks_ = 0;

private:
    std::string name_;
    const TypeInfo* base_;
};

// Every registered engine-object type by name.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    static void Add(const TypeInfo* info);
};

template <class T>
class TypeBuilder;

// ---------------------------------------------------------------------------
// Field traits: how one value type loads, copies and saves. Specialised in
// FieldTraits.h for numbers, texts, math types, enums, handles, assets,
// vectors, reflected structs and events.
template <class V, class Enable = void>
struct FieldTraits; // primary template intentionally undefined

template <class C, class V>
class MemberField final : public FieldInfo {
public:
    MemberField(std::string name, V C::*member) : FieldInfo(std::move(name)), member_(member) {}
    std::string TypeName() const override { return FieldTraits<V>::Name(); }
    void Load(void* instance, const nlohmann::json& value, LoadContext& ctx) const override {
        FieldTraits<V>::Load(static_cast<C*>(instance)->*member_, value, ctx);
    }
    void Copy(const void* src, void* dst, const CopyContext& ctx) const override {
        FieldTraits<V>::Copy(static_cast<const C*>(src)->*member_, static_cast<C*>(dst)->*member_, ctx);
    }
    nlohmann::json Save(const void* instance) const override;

private:
    V C::*member_;
};

// One element of a member list, declared as a field of its own name: a type
// whose fields are data (a table of names) keeps them in a list and still
// loads, copies and lists each under its name.
template <class C, class V>
class ElementField final : public FieldInfo {
public:
    ElementField(std::string name, std::vector<V> C::*member, std::size_t index)
        : FieldInfo(std::move(name)), member_(member), index_(index) {}
    std::string TypeName() const override { return FieldTraits<V>::Name(); }
    void Load(void* instance, const nlohmann::json& value, LoadContext& ctx) const override {
        FieldTraits<V>::Load(Element(*static_cast<C*>(instance)), value, ctx);
    }
    void Copy(const void* src, void* dst, const CopyContext& ctx) const override {
        const std::vector<V>& from = static_cast<const C*>(src)->*member_;
        if (index_ >= from.size()) return;
        FieldTraits<V>::Copy(from[index_], Element(*static_cast<C*>(dst)), ctx);
    }
    nlohmann::json Save(const void* instance) const override;

private:
    V& Element(C& instance) const {
        std::vector<V>& list = instance.*member_;
        if (list.size() <= index_) list.resize(index_ + 1);
        return list[index_];
    }
    std::vector<V> C::*member_;
    std::size_t index_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Element `index` of the list `member`, as a field named `name`.
    template <class C, class V>
    TypeBuilder& Element(std::string name, std::vector<V> C::*member, std::size_t index) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_.fields_.push_back(std::make_unique<ElementField<T, V>>(
            std::move(name), static_cast<std::vector<V> T::*>(member), index));
        return *this;
    }

    template <class C, class V>
    TypeBuilder& Field(std::string name, V C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        info_.fields_.push_back(
            std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member)));
        return *this;
    }

    // A method callable by name: void(), or void(A) with A one of the message argument types.
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        info_.methods_.push_back({std::move(name),
                                  [fn](void* self, const MessageArg&, std::string&) {
                                      (static_cast<T*>(self)->*fn)();
                                      return true;
                                  },
                                  false, &info_});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Method(std::string name, void (C::*fn)(A));

private:
    TypeInfo& info_;
};

// Converts a message argument for a method parameter of type A; false when it does not fit.
template <class A>
bool ConvertMessageArg(const MessageArg& arg, std::decay_t<A>& out);

namespace detail {

template <class T, class = void>
struct HasOwnReflect : std::false_type {};
template <class T>
struct HasOwnReflect<T, std::void_t<decltype(static_cast<void (*)(TypeBuilder<T>&)>(&T::Reflect))>>
    : std::true_type {};

template <class T>
void RunReflect(TypeInfo& info) {
    if constexpr (HasOwnReflect<T>::value) {
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }
}

} // namespace detail

// Reflection of a plain struct used as a field value (a serialisable record):
//   struct Row { int a = 0; static void Reflect(engine::TypeBuilder<Row>& t) { t.Field("a", &Row::a); } };
// Its TypeInfo is built on first use.
template <class S>
const TypeInfo& StructType(const char* name) {
    static TypeInfo* info = [name] {
        auto* i = new TypeInfo(name, nullptr);
        detail::RunReflect<S>(*i);
        return i;
    }();
    return *info;
}

template <class A>
bool ConvertMessageArg(const MessageArg& arg, std::decay_t<A>& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
        return false;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
        return false;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
        return false;
    } else if constexpr (std::is_same_v<D, std::vector<int>>) {
        if (auto* v = std::get_if<std::vector<int>>(&arg)) return out = *v, true;
        return false;
    } else if constexpr (std::is_same_v<D, Ref<SceneObject>>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return out = *r, true;
        return false;
    } else if constexpr (std::is_same_v<D, SceneObject*>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return out = r->Get(), true;
        return false;
    } else {
        static_assert(sizeof(D) == 0, "unsupported message argument type");
        return false;
    }
}

template <class T>
template <class C, class A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, void (C::*fn)(A)) {
    std::string methodName = name;
    info_.methods_.push_back({std::move(name),
                              [fn, methodName](void* self, const MessageArg& arg, std::string& error) {
                                  std::decay_t<A> value{};
                                  if (!ConvertMessageArg<A>(arg, value)) {
                                      error = "method " + methodName + " cannot take an argument of type " +
                                              MessageArgTypeName(arg);
                                      return false;
                                  }
                                  (static_cast<T*>(self)->*fn)(value);
                                  return true;
                              },
                              true, &info_});
    return *this;
}

} // namespace engine

// Declares the reflection members of an engine-object type. Put it first in the class body.
#define ENGINE_TYPE(TypeName_, BaseType_)                                                                    \
public:                                                                                                      \
    using Super = BaseType_;                                                                                 \
    static const ::engine::TypeInfo& StaticType();                                                           \
    const ::engine::TypeInfo& GetType() const override {                                                     \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

// Defines StaticType and registers the type by name at start-up. Put it in the type's .cpp,
// at namespace scope, after including "engine/scene/TypeRegistration.h".
// Put ENGINE_REGISTER inside the type's namespace; ENGINE_REGISTER_NAMED gives the name content uses
// when it differs from the class name (for example "Home::FamilyData").
#define ENGINE_REGISTER(TypeName_) ENGINE_REGISTER_NAMED(TypeName_, #TypeName_)
#define ENGINE_REGISTER_NAMED(TypeName_, NameText_)                                                          \
    const ::engine::TypeInfo& TypeName_::StaticType() {                                                      \
        static const ::engine::TypeInfo& info = ::engine::RegisterType<TypeName_>(NameText_);                \
        return info;                                                                                         \
    }                                                                                                        \
    namespace {                                                                                              \
    [[maybe_unused]] const bool ENGINE_CONCAT(engine_registered_, __LINE__) = (TypeName_::StaticType(),      \
                                                                               true);                        \
    }
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

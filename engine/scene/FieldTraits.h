/*
 * Converts field values between JSON and C++ through one set of static functions per type: Name,
 * Load, Copy and Save. The kind of the field's type selects the specialisation at compile time,
 * and containers and reflected structs call the traits of their parts in turn. Load reports bad
 * content by throwing through the LoadContext, which also collects object references until the
 * whole file is built. Copy receives a CopyContext so that handles into a copied hierarchy can be
 * redirected to the copies.
 */
#pragma once

// How each kind of field value loads from content, copies for Instantiate and
// saves for tools. Content values:
//   numbers and bools as JSON numbers/bools; texts as strings;
//   enums as their number, or as a name when EnumNames<E> is specialised;
//   Vector2/3/4 as [x, y(, z(, w))]; Quaternion as Euler degrees [x, y, z] or [x, y, z, w];
//   Color as [r, g, b(, a)] or "#RRGGBB(AA)"; Rect as [x, y, width, height];
//   Bounds as {"center": [..], "size": [..]};
//   Ref<T> as {"ref": "path/inside/the/file"} ("." is the file's root), or null;
//   AssetRef<T> as a resource path ("Effect/LevelUpEffect"), or null / "";
//   vectors as arrays; reflected structs as objects.

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Reflection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Asset;

// Optional names for enum values in content: specialise with
//   template <> struct EnumNames<MyEnum> { static constexpr std::pair<const char*, MyEnum> values[] = {...};
//   };
template <class E>
struct EnumNames {};

namespace detail {
// Detects at compile time whether EnumNames<E> has a `values` member. The primary template answers
// false; the specialisation below is viable only when the expression is valid, so enums without
// names still compile.
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

// Being noreturn, it lets the Load functions read the value right after a failed check without a
// return or an else.
[[noreturn]] void FailType(LoadContext& ctx, const nlohmann::json& value, const char* expected);
float LoadFloat(const nlohmann::json& value, LoadContext& ctx);
// Accepts arrays of minCount to maxCount numbers. Floats past the array's length are left
// untouched, so a caller with minCount below maxCount has to initialise them first.
void LoadFloats(const nlohmann::json& value, LoadContext& ctx, float* out, std::size_t minCount,
                std::size_t maxCount, const char* expected);
SceneObject* TemplateRootOf(EngineObject* asset);
} // namespace detail

// Numbers and bools.
template <class V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V>>> {
    // The text shown for the type. Integers of every width and sign are called "int".
    static std::string Name() {
        if constexpr (std::is_same_v<V, bool>)
            return "bool";
        else if constexpr (std::is_floating_point_v<V>)
            return sizeof(V) == 4 ? "float" : "double";
        else
            return "int";
    }
    static void Load(V& out, const nlohmann::json& value, LoadContext& ctx) {
        // bool is tested first because it also counts as an arithmetic type; without this branch
        // it would load as a whole number.
        if constexpr (std::is_same_v<V, bool>) {
            if (!value.is_boolean()) detail::FailType(ctx, value, "a bool");
            out = value.get<bool>();
        } else if constexpr (std::is_floating_point_v<V>) {
            if (!value.is_number()) detail::FailType(ctx, value, "a number");
            out = value.get<V>();
        } else {
            // Checks how the number is stored, not its value: 3 is accepted, while 3.0 is parsed
            // as floating point and fails.
            if (!value.is_number_integer() && !value.is_number_unsigned()) {
                detail::FailType(ctx, value, "a whole number");
            }
            out = value.get<V>();
        }
    }
    static void Copy(const V& src, V& dst, const CopyContext&) { dst = src; }
    static nlohmann::json Save(const V& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static void Load(std::string& out, const nlohmann::json& value, LoadContext& ctx) {
        if (!value.is_string()) detail::FailType(ctx, value, "a text");
        out = value.get<std::string>();
    }
    static void Copy(const std::string& src, std::string& dst, const CopyContext&) { dst = src; }
    static nlohmann::json Save(const std::string& v) { return v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return "enum"; }
    // Takes a number for any enum, and a name only when EnumNames is specialised. A number is cast
    // directly, without being looked up among the names.
    static void Load(E& out, const nlohmann::json& value, LoadContext& ctx) {
        if (value.is_number_integer()) {
            out = static_cast<E>(value.get<long long>());
            return;
        }
        if constexpr (detail::HasEnumNames<E>::value) {
            if (value.is_string()) {
                const std::string name = value.get<std::string>();
                // The comparison is exact, including case, and the first match wins.
                for (const auto& [n, v] : EnumNames<E>::values) {
                    if (name == n) {
                        out = v;
                        return;
                    }
                }
                // Reports an unknown name by itself; the general message below would not say that
                // the text was looked up and not found.
                ctx.Fail("unknown value '" + name + "'");
            }
        }
        detail::FailType(ctx, value, "an enum value");
    }
    static void Copy(const E& src, E& dst, const CopyContext&) { dst = src; }
    // Writes the name if there is one, otherwise the number, and Load reads both back. When two
    // names share a value, the one listed first is written.
    static nlohmann::json Save(const E& v) {
        if constexpr (detail::HasEnumNames<E>::value) {
            for (const auto& [n, e] : EnumNames<E>::values)
                if (e == v) return n;
        }
        return static_cast<long long>(v);
    }
};

template <>
struct FieldTraits<Vector2> {
    static std::string Name() { return "Vector2"; }
    static void Load(Vector2& out, const nlohmann::json& value, LoadContext& ctx) {
        // Can stay uninitialised because the minimum and maximum are both 2: LoadFloats either
        // fills both elements or throws.
        float f[2];
        detail::LoadFloats(value, ctx, f, 2, 2, "[x, y]");
        out = Vector2(f[0], f[1]);
    }
    static void Copy(const Vector2& s, Vector2& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const Vector2& v) { return {v.x, v.y}; }
};

template <>
struct FieldTraits<Vector3> {
    static std::string Name() { return "Vector3"; }
    static void Load(Vector3& out, const nlohmann::json& value, LoadContext& ctx) {
        float f[3];
        detail::LoadFloats(value, ctx, f, 3, 3, "[x, y, z]");
        out = Vector3(f[0], f[1], f[2]);
    }
    static void Copy(const Vector3& s, Vector3& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const Vector3& v) { return {v.x, v.y, v.z}; }
};

template <>
struct FieldTraits<Vector4> {
    static std::string Name() { return "Vector4"; }
    static void Load(Vector4& out, const nlohmann::json& value, LoadContext& ctx) {
        float f[4];
        detail::LoadFloats(value, ctx, f, 4, 4, "[x, y, z, w]");
        out = Vector4(f[0], f[1], f[2], f[3]);
    }
    static void Copy(const Vector4& s, Vector4& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

template <>
struct FieldTraits<Quaternion> {
    static std::string Name() { return "Quaternion"; }
    static void Load(Quaternion& out, const nlohmann::json& value, LoadContext& ctx) {
        // The fourth element is preset so the array is fully initialised when only three numbers
        // are given.
        float f[4] = {0, 0, 0, 1};
        detail::LoadFloats(value, ctx, f, 3, 4, "Euler degrees [x, y, z] or [x, y, z, w]");
        // The length alone decides the meaning: [0, 90, 0] is read as Euler degrees, [0, 0, 0, 1]
        // as raw components. Save writes four numbers, so saved rotations come back through the
        // second form without an Euler conversion.
        out = value.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]);
    }
    static void Copy(const Quaternion& s, Quaternion& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
};

template <>
struct FieldTraits<Color> {
    static std::string Name() { return "Color"; }
    static void Load(Color& out, const nlohmann::json& value, LoadContext& ctx);
    static void Copy(const Color& s, Color& d, const CopyContext&) { d = s; }
    // Saves as four numbers even when the colour was loaded from "#RRGGBB", with alpha written
    // out.
    static nlohmann::json Save(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

template <>
struct FieldTraits<Rect> {
    static std::string Name() { return "Rect"; }
    static void Load(Rect& out, const nlohmann::json& value, LoadContext& ctx) {
        float f[4];
        detail::LoadFloats(value, ctx, f, 4, 4, "[x, y, width, height]");
        out = Rect(f[0], f[1], f[2], f[3]);
    }
    static void Copy(const Rect& s, Rect& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
};

template <>
struct FieldTraits<Bounds> {
    static std::string Name() { return "Bounds"; }
    static void Load(Bounds& out, const nlohmann::json& value, LoadContext& ctx);
    static void Copy(const Bounds& s, Bounds& d, const CopyContext&) { d = s; }
    static nlohmann::json Save(const Bounds& b);
};

template <class V>
struct FieldTraits<std::vector<V>> {
    // Nests with the element type, so a vector of float vectors is named "array of array of
    // float".
    static std::string Name() { return "array of " + FieldTraits<V>::Name(); }
    static void Load(std::vector<V>& out, const nlohmann::json& value, LoadContext& ctx) {
        if (!value.is_array()) detail::FailType(ctx, value, "an array");
        // Clearing first makes resize build fresh elements. Otherwise an old element would
        // survive, and a struct element could keep earlier values for members that the content
        // leaves out.
        out.clear();
        // The final size is set before any element loads. A Ref element hands its own address to
        // the LoadContext, so growing the vector during the loop would leave that address
        // dangling.
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Adds the index to the error location for the duration of one pass; an error in the
            // third element of `points` is reported at field 'points.[2]'.
            auto scope = ctx.Field("[" + std::to_string(i) + "]");
            FieldTraits<V>::Load(out[i], value[i], ctx);
        }
    }
    // Copies element by element rather than assigning the vector, so that handles inside the
    // elements go through ctx. An empty source empties the destination.
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, const CopyContext& ctx) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<V>::Copy(src[i], dst[i], ctx);
    }
    static nlohmann::json Save(const std::vector<V>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const V& e : v) a.push_back(FieldTraits<V>::Save(e));
        return a;
    }
};

template <class V, std::size_t N>
struct FieldTraits<std::array<V, N>> {
    static std::string Name() { return "array of " + FieldTraits<V>::Name(); }
    static void Load(std::array<V, N>& out, const nlohmann::json& value, LoadContext& ctx) {
        // A shorter array is allowed and the remaining elements keep their current values: two
        // numbers for an array of four set elements 0 and 1 only. A longer one fails.
        if (!value.is_array() || value.size() > N) detail::FailType(ctx, value, "an array");
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = ctx.Field("[" + std::to_string(i) + "]");
            FieldTraits<V>::Load(out[i], value[i], ctx);
        }
    }
    // Copies all N elements through their own traits, for the same handle mapping as in vectors.
    static void Copy(const std::array<V, N>& src, std::array<V, N>& dst, const CopyContext& ctx) {
        for (std::size_t i = 0; i < N; ++i) FieldTraits<V>::Copy(src[i], dst[i], ctx);
    }
    static nlohmann::json Save(const std::array<V, N>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const V& e : v) a.push_back(FieldTraits<V>::Save(e));
        return a;
    }
};

// Handles to scene objects and components of the same file.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Name() { return "reference to " + std::string(T::StaticType().Name()); }
    // Only null takes effect at once. A path may name an object that is not built yet, so it is
    // queued and `out` keeps its old value until LoadContext::ResolveReferences runs.
    static void Load(Ref<T>& out, const nlohmann::json& value, LoadContext& ctx) {
        if (value.is_null()) {
            out.Reset();
            return;
        }
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
            detail::FailType(ctx, value, "{\"ref\": \"path\"} or null");
        }
        // The queued callback holds this raw address, so the field must neither move nor be
        // destroyed before the references are resolved.
        Ref<T>* slot = &out;
        ctx.DeferReference(
            value["ref"].get<std::string>(),
            [slot](SceneObject& target) { return AssignReference(*slot, target); }, T::StaticType().Name());
    }
    // A live target inside the copied hierarchy is replaced by its copy, and one outside it maps
    // to itself. If the target is gone or was never set, the source handle is copied unchanged.
    // The cast is unchecked, so the map has to pair each object with a copy of the same type.
    static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
        T* p = src.Get();
        dst = p ? Ref<T>(static_cast<T*>(ctx.Map(p))) : src;
    }
    // Writes the target's registry slot index, for example {"id": 7}, rather than a path. This is
    // not the form Load reads, which needs a "ref" text.
    static nlohmann::json Save(const Ref<T>& r) { return r ? nlohmann::json{{"id", r.Id().index}} : nullptr; }
    static bool AssignReference(Ref<T>& out, SceneObject& target); // defined in SceneObject.h
};

// Assets (loaded once per run, shared): audio clips, materials, templates, definitions...
template <class T>
using AssetRef = std::shared_ptr<T>;

namespace detail {
// A resource path loaded as an asset of `type` (null for null or ""); fails naming the path otherwise.
std::shared_ptr<Asset> LoadAssetField(const nlohmann::json& value, LoadContext& ctx, const TypeInfo& type);
nlohmann::json AssetPath(const Asset* asset);
} // namespace detail

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string Name() { return "asset " + std::string(T::StaticType().Name()); }
    static void Load(std::shared_ptr<T>& out, const nlohmann::json& value, LoadContext& ctx) {
        // The loader returns the base type Asset, and the cast recovers T while still sharing
        // ownership. A null result stays null.
        out = std::dynamic_pointer_cast<T>(detail::LoadAssetField(value, ctx, T::StaticType()));
    }
    // Copies share the asset; it is not duplicated and needs no mapping.
    static void Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& dst, const CopyContext&) {
        dst = src;
    }
    // An unset field passes a null pointer, so AssetPath has to accept null.
    static nlohmann::json Save(const std::shared_ptr<T>& a) { return detail::AssetPath(a.get()); }
};

// Reflected plain structs.
template <class S>
struct FieldTraits<S, std::enable_if_t<std::is_class_v<S> && !std::is_base_of_v<EngineObject, S> &&
                                       detail::HasOwnReflect<S>::value>> {
    // The reflection data for S. It needs S::kTypeName, which ENGINE_STRUCT declares.
    static const TypeInfo& Info() { return StructType<S>(S::kTypeName); }
    static std::string Name() { return S::kTypeName; }
    // Works on `out` in place, so a failure part way through can leave the members read before it
    // changed.
    static void Load(S& out, const nlohmann::json& value, LoadContext& ctx) {
        if (!value.is_object()) detail::FailType(ctx, value, "an object");
        Info().LoadStruct(&out, value, ctx);
    }
    static void Copy(const S& src, S& dst, const CopyContext& ctx) {
        // The plain assignment comes first and carries over members that reflection does not list.
        // CopyStruct then gets the context, which an assignment cannot use; in the reverse order
        // the assignment would overwrite its results.
        dst = src;
        Info().CopyStruct(&src, &dst, ctx);
    }
    static nlohmann::json Save(const S& v) { return Info().SaveStruct(&v); }
};

// Defined down here because it needs the FieldTraits specialisations above. `instance` is untyped
// and must point to a C.
template <class C, class V>
nlohmann::json MemberField<C, V>::Save(const void* instance) const {
    return FieldTraits<V>::Save(static_cast<const C*>(instance)->*member_);
}

// Saves one element of a vector member. The index is checked at each call because the list may
// have become shorter; past the end the result is JSON null.
template <class C, class V>
nlohmann::json ElementField<C, V>::Save(const void* instance) const {
    const std::vector<V>& list = static_cast<const C*>(instance)->*member_;
    return index_ < list.size() ? FieldTraits<V>::Save(list[index_]) : nlohmann::json();
}

} // namespace engine

// Gives a reflected struct the name its errors and tools use. Put it in the struct body.
#define ENGINE_STRUCT(Name_) static constexpr const char* kTypeName = #Name_;

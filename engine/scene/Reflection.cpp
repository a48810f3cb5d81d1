/*
 * Walks the field and method tables that types declare, so that objects and structs can be loaded
 * from JSON, copied and saved by field name, and keeps the map from type names to their TypeInfo.
 * Lookups climb from the most derived type to its bases, so the nearest declaration of a name
 * wins. For engine objects, the object pointer is cast to the declaring type before a field
 * touches it, while the struct variants hand the instance over as it is.
 */
#include "engine/scene/Reflection.h"

#include "engine/scene/LoadContext.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine {

// The case numbers are positions in the MessageArg variant, so a change to the order of its
// alternatives has to be mirrored here.
const char* MessageArgTypeName(const MessageArg& arg) {
    switch (arg.index()) {
    case 0:
        return "none";
    case 1:
        return "bool";
    case 2:
        return "int";
    case 3:
        return "int array";
    case 4:
        return "float";
    case 5:
        return "text";
    case 6:
        return "object";
    }
    return "?";
}

TypeInfo::TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

// Compares addresses, not names, so it depends on each type having a single TypeInfo. A type
// counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& f : t->fields_)
            if (f->Name() == name) return f.get();
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

// Recurses to the root first. A base field hidden by a derived field of the same name is still
// visited, before the derived one.
void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
    if (base_) base_->ForEachField(fn);
    for (const auto& f : fields_) fn(*this, *f);
}

std::unique_ptr<EngineObject> TypeInfo::Create() const {
    return factory_ ? factory_() : nullptr;
}

namespace {

// The declaring type of each field, from the most derived type down, so that a
// derived type's field of the same name wins.
const FieldInfo* FindWithOwner(const TypeInfo& type, std::string_view name, const TypeInfo*& owner) {
    for (const TypeInfo* t = &type; t; t = t->Base())
        for (const auto& f : t->OwnFields())
            if (f->Name() == name) {
                // The field can only address an instance of the type that declared it, so the
                // caller needs this type for Cast.
                owner = t;
                return f.get();
            }
    return nullptr;
}

bool Ignored(std::string_view key, std::initializer_list<std::string_view> ignore) {
    for (std::string_view k : ignore)
        if (k == key) return true;
    return false;
}

} // namespace

void TypeInfo::LoadFields(EngineObject* object, const nlohmann::json& json, LoadContext& ctx,
                          std::initializer_list<std::string_view> ignoreKeys) const {
    if (!json.is_object()) ctx.Fail("expected an object of fields for " + name_);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (Ignored(it.key(), ignoreKeys)) continue;
        // Held until the end of the iteration, so it covers both the unknown-field failure and the
        // nested Load.
        auto scope = ctx.Field(it.key());
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = FindWithOwner(*this, it.key(), owner);
        // The next line dereferences field, so this relies on Fail not returning.
        if (!field) ctx.Fail(name_ + " has no field of this name");
        field->Load(owner->Cast(object), it.value(), ctx);
    }
}

// Both objects must be of this type or derived from it. Fields are copied by declaration, not by
// name, so a base field and a derived field sharing a name are each copied.
void TypeInfo::CopyFields(const EngineObject* src, EngineObject* dst, const CopyContext& ctx) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        const void* s = t->Cast(src);
        void* d = t->Cast(dst);
        for (const auto& f : t->fields_) f->Copy(s, d, ctx);
    }
}

nlohmann::json TypeInfo::SaveFields(const EngineObject* object) const {
    nlohmann::json out = nlohmann::json::object();
    // Base fields are written first, so for a shared name the derived value overwrites the base
    // one, matching the field LoadFields would pick.
    ForEachField(
        [&](const TypeInfo& owner, const FieldInfo& f) { out[f.Name()] = f.Save(owner.Cast(object)); });
    return out;
}

// No cast is needed because instance already is the struct. A JSON null has nothing to iterate and
// leaves the struct as it was.
void TypeInfo::LoadStruct(void* instance, const nlohmann::json& json, LoadContext& ctx) const {
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto scope = ctx.Field(it.key());
        const FieldInfo* field = FindField(it.key());
        if (!field) ctx.Fail(name_ + " has no field of this name");
        field->Load(instance, it.value(), ctx);
    }
}

// Own fields are enough here: StructType builds its TypeInfo without a base.
void TypeInfo::CopyStruct(const void* src, void* dst, const CopyContext& ctx) const {
    for (const auto& f : fields_) f->Copy(src, dst, ctx);
}

nlohmann::json TypeInfo::SaveStruct(const void* instance) const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : fields_) out[f->Name()] = f->Save(instance);
    return out;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    // A function-local static, because ENGINE_REGISTER adds types during static initialisation,
    // when a namespace-scope map in this file might not be constructed yet.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
} // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : Types()) all.push_back(info);
    return all;
}

// Stores the pointer without owning it, so info must outlive the registry's use. A second type of
// the same name replaces the first.
void TypeRegistry::Add(const TypeInfo* info) {
    Types()[info->Name()] = info;
}

} // namespace engine

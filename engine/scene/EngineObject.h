#pragma once

#include <cstdint>
#include <string>

namespace engine {

class TypeInfo;

// Identity of an engine object: a slot index and the generation of that slot.
// A destroyed object's slot gets a new generation, so old ids go stale safely.
struct ObjectId {
    std::uint32_t index = 0; // 0 is the null id
    std::uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

// Base of everything that game code can hold a handle to: scene objects,
// components and assets. Every live object is registered under an ObjectId;
// handles (Ref<T>) resolve that id and read as missing once the object is gone.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    ObjectId Id() const { return id_; }
    virtual const TypeInfo& GetType() const = 0;

    // Registry lookups, used by handles.
    static EngineObject* Resolve(ObjectId id);
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

} // namespace engine

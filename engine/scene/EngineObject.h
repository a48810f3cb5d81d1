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

    // Registry lookups, used by handles. Resolving is inline: every handle read
    // in the game goes through it.
    static EngineObject* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        EngineObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    friend struct Registry;
    // The registry's slot table (EngineObject.cpp owns it; slot 0 is never used).
    static inline Slot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;

    ObjectId id_;
};

} // namespace engine

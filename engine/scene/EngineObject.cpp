#include "engine/scene/EngineObject.h"

#include <vector>

namespace engine {
namespace {

// Slot map of live objects. Slot 0 is never used, so a zero id is null.
struct Registry {
    struct Slot {
        EngineObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}

} // namespace

EngineObject::EngineObject() {
    Registry& r = Reg();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

EngineObject::~EngineObject() {
    Registry& r = Reg();
    Registry::Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.free.push_back(id_.index);
    --r.live;
}

EngineObject* EngineObject::Resolve(ObjectId id) {
    const Registry& r = Reg();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Registry::Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t EngineObject::LiveCount() {
    return Reg().live;
}

} // namespace engine

#include "engine/scene/EngineObject.h"

#include <vector>

namespace engine {

// Slot map of live objects. Slot 0 is never used, so a zero id is null. It is
// never destroyed, so objects that outlive static destruction still find it.
struct Registry {
    std::vector<EngineObject::Slot> slots{1};
    std::vector<std::uint32_t> free;
    std::size_t live = 0;

    static Registry& Get() {
        static Registry* r = new Registry;
        return *r;
    }
    void Publish() {
        EngineObject::slots_ = slots.data();
        EngineObject::slotCount_ = static_cast<std::uint32_t>(slots.size());
    }
};

EngineObject::EngineObject() {
    Registry& r = Registry::Get();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
        r.Publish();
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
    ++r.live;
}

EngineObject::~EngineObject() {
    Registry& r = Registry::Get();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.free.push_back(id_.index);
    --r.live;
}

std::size_t EngineObject::LiveCount() {
    return Registry::Get().live;
}

} // namespace engine

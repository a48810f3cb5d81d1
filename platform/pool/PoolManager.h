#pragma once

#include "engine/WorldSystem.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::pool {

class Pool;

// The running world's pools by name. A pool registers itself when it wakes
// and leaves when it is destroyed; the first pool of a name is the one found.
class PoolManager : public engine::WorldSystem {
public:
    // The pool of that name, or null.
    static Pool* Find(std::string_view poolName);
    // The pool of that name; MissingReferenceError naming it when there is none.
    static Pool& Get(std::string_view poolName);
    static std::vector<Pool*> Pools();

    // Called by Pool. Answers false (with a warning) when the name is taken by another live pool.
    static bool Register(Pool& pool);
    static void Unregister(Pool& pool);

private:
    std::vector<engine::Ref<Pool>> pools_;
};

} // namespace platform::pool

#pragma once

#include "engine/WorldSystem.h"

#include <set>
#include <string>
#include <vector>

namespace engine {

class Animator;

// Drives every enabled animator once per rendered frame (OnAnimate: after
// Update, the delayed calls and the coroutines, before LateUpdate): each
// animator's state machines advance by the scaled frame time, then its rig is
// put back to the rest pose. Animators update in the order they were enabled.
class AnimatorSystem : public WorldSystem {
public:
    int Order() const override { return 0; }
    void OnAnimate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t Count() const;

    // Logs `text` as a warning the first time this key is seen in the run.
    void WarnOnce(const std::string& key, const std::string& text);

private:
    std::vector<Animator*> animators_;
    bool dirty_ = false;
    std::set<std::string> warned_;
};

} // namespace engine

#include "engine/animation/AnimatorSystem.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void AnimatorSystem::OnAnimate() {
    const float dt = Time::DeltaTime();
    const std::size_t count = animators_.size(); // animators enabled during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        // The animators lie apart in memory: the next one is fetched while this one updates.
        if (i + 1 < count)
            if (const Animator* next = animators_[i + 1]) __builtin_prefetch(next);
        if (!a) continue;
        World::Guard(a, "animator update", [&] {
            if (a->CullingMode() == AnimatorCullingMode::AlwaysAnimate || a->HasVisibleRenderer())
                a->Advance(dt);
            else if (a->CullingMode() == AnimatorCullingMode::CullUpdateTransforms)
                a->Advance(dt, false); // states advance while unseen; the pose is left alone
        });
    }
    if (dirty_) {
        std::erase(animators_, nullptr);
        dirty_ = false;
    }
}

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    *it = nullptr;
    dirty_ = true;
}

std::size_t AnimatorSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::WarnOnce(const std::string& key, const std::string& text) {
    if (warned_.insert(key).second) Log::Warning(text);
}

} // namespace engine

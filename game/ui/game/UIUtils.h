#pragma once

namespace engine {
class SceneObject;
class Template;
} // namespace engine

// Helpers of the slot panels.
class UIUtils {
public:
    // Makes `parent` hold exactly `amount` children: copies of `slotTemplate`
    // are added (keeping its local layout) while there are fewer, and the
    // children from the last down to index `amount` are destroyed (at the end
    // of the frame) while there are more.
    static void BalanceCopies(const engine::Template& slotTemplate, int amount, engine::SceneObject& parent);
    static void BalanceCopies(const engine::SceneObject& slotTemplate, int amount, engine::SceneObject& parent);
    // Some text input field of the scene has the keyboard focus.
    static bool AnyInputActive();
};

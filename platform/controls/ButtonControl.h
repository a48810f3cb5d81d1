#pragma once

namespace platform::controls {

class Controls;

// One action button of the input device. A disabled button reads as not
// pressed (neither held nor pressed this frame) whatever the player does; the
// game disables the drink and eat buttons while there is nothing to drink or eat.
class ButtonControl {
public:
    // Held now.
    bool IsPressed() const { return enabled_ && held_; }
    // Went down in this frame (inside a fixed step: in this fixed step).
    bool WasPressed() const;
    // Went up in this frame (inside a fixed step: in this fixed step).
    bool WasReleased() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    friend class Controls;
    bool held_ = false;
    bool enabled_ = true;
    bool frameDown_ = false, frameUp_ = false;
    bool fixedDown_ = false, fixedUp_ = false;
    bool unseenDown_ = false, unseenUp_ = false;
};

} // namespace platform::controls

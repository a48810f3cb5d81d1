#pragma once

namespace engine {

// Stores `value` in `field`; true when that changed it (setters that must redraw or notify use it).
template <class V>
bool SetProperty(V& field, const V& value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace engine

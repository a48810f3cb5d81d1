/*
 * Matches a queried name against the stored state or transition names; a record whose own name or
 * path is empty matches nothing, not even an empty query.
 */
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (name_.empty()) return false;
    if (name == name_) return true;
    // "Layer.State"
    return name.size() == layerName_.size() + 1 + name_.size() &&
           name.substr(0, layerName_.size()) == layerName_ && name[layerName_.size()] == '.' &&
           name.substr(layerName_.size() + 1) == name_;
}

bool AnimatorTransitionInfo::IsName(std::string_view name) const {
    return !path_.empty() && (name == path_ || (!name_.empty() && name == name_));
}

} // namespace engine

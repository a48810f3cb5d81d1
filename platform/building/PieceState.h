#pragma once

#include "engine/scene/FieldTraits.h"

#include <utility>

namespace platform::building {

// Where a piece stands: placed in the world; placed and marked for removal (the
// destruction mode's target, and a piece being destroyed); the placement
// preview; placed and marked for edition (the edition mode's target).
enum class PieceState { Placed = 0, Removal = 1, Preview = 2, Edit = 3 };

// What the builder is doing.
enum class BuildMode { None = 0, Placement = 1, Destruction = 2, Edition = 3 };

} // namespace platform::building

template <>
struct engine::EnumNames<platform::building::PieceState> {
    using S = platform::building::PieceState;
    static constexpr std::pair<const char*, S> values[] = {
        {"Placed", S::Placed}, {"Removal", S::Removal}, {"Preview", S::Preview}, {"Edit", S::Edit}};
};

template <>
struct engine::EnumNames<platform::building::BuildMode> {
    using M = platform::building::BuildMode;
    static constexpr std::pair<const char*, M> values[] = {{"None", M::None},
                                                           {"Placement", M::Placement},
                                                           {"Destruction", M::Destruction},
                                                           {"Edition", M::Edition}};
};

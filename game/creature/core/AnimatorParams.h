#pragma once

// Names of the animator parameters through which a creature's decision reaches
// its species' animation states.
namespace AnimatorParams {

inline constexpr const char* Move = "Move";         // int: 0 stop, 1 walk, 2 run, -1 back, +-10 turn in place
inline constexpr const char* Idle = "Idle";         // int: an idle code, 1 now and then, -1 dead
inline constexpr const char* Attack = "Attack";     // bool
inline constexpr const char* Turn = "Turn";         // float: target heading yaw in degrees
inline constexpr const char* Pitch = "Pitch";       // float: -1 climb, 0 level, 1 dive
inline constexpr const char* OnGround = "OnGround"; // bool

} // namespace AnimatorParams

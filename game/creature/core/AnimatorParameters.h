#pragma once

// Names of the animator parameters through which a creature's decision (the AI
// or the player's input) reaches its animation, and which the posing and
// sensing read back.
namespace AnimatorParameters {

// Float: the target heading's yaw in degrees.
inline constexpr const char* Turn = "Turn";
// Integer: 0 stop, 1 walk, 2 run (or fly), 3 jump.
inline constexpr const char* Move = "Move";
// Float: -1, 0 or 1, the climb or dive of flyers and swimmers.
inline constexpr const char* Pitch = "Pitch";

} // namespace AnimatorParameters

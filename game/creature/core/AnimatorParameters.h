#pragma once

// Names of the animator parameters through which a creature's decision (the AI
// or the player's input) reaches its animation, and which the posing and
// sensing read back.
namespace AnimatorParameters {

// Float: the target heading's yaw in degrees.
inline constexpr const char* Turn = "Turn";
// Integer: 0 stop, 1 walk, 2 run (or fly), 3 jump; from the AI also -1 step
// back and 10 or -10 turn in place.
inline constexpr const char* Move = "Move";
// Float: -1, 0 or 1, the climb or dive of flyers and swimmers.
inline constexpr const char* Pitch = "Pitch";
// Integer: an idle code of the species, the literal 1 now and then, -1 dead.
inline constexpr const char* Idle = "Idle";
// Bool: an attack is requested.
inline constexpr const char* Attack = "Attack";
// Bool: a spit is requested; the spitting species clears it when its spit starts.
inline constexpr const char* Spit = "Spit";
// Bool: the grounded animation set; the AI clears it for a flyer in a fight or hunt.
inline constexpr const char* OnGround = "OnGround";

} // namespace AnimatorParameters

#pragma once

#include <string_view>

// The goal strings a creature keeps in Creature::behavior. The AI sets and reads
// them; other creatures read them too (followers copy the player's, hunters and
// prey react to "Hunt", "Battle" and "ToFlee").
namespace BehaviorNames {

inline constexpr std::string_view ToPath = "ToPath";
inline constexpr std::string_view ToWaypoint = "ToWaypoint";
inline constexpr std::string_view ToRepose = "ToRepose";
inline constexpr std::string_view Repose = "Repose";
inline constexpr std::string_view ToWater = "ToWater";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view ToFood = "ToFood";
inline constexpr std::string_view Food = "Food";
inline constexpr std::string_view ToHunt = "ToHunt";
inline constexpr std::string_view Hunt = "Hunt";
inline constexpr std::string_view Battle = "Battle";
inline constexpr std::string_view Contest = "Contest";
inline constexpr std::string_view ToFlee = "ToFlee";
inline constexpr std::string_view ToTarget = "ToTarget";
inline constexpr std::string_view ToHerd = "ToHerd";
inline constexpr std::string_view ToFriend = "ToFriend";
inline constexpr std::string_view Follower = "Follower";
// The player's own creature, and any creature once dead.
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Dead = "Dead";

// Whether `behavior` ends with `ending` ("ToHunt" and "Hunt" both end with "Hunt").
inline bool EndsWith(std::string_view behavior, std::string_view ending) {
    return behavior.size() >= ending.size() && behavior.substr(behavior.size() - ending.size()) == ending;
}

} // namespace BehaviorNames

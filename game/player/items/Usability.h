#pragma once

#include <cstdint>

// The answer of an item definition asked whether it can be used now.
enum class Usability : std::uint8_t { Usable = 0, Cooldown = 1, Empty = 2, Never = 3 };

#pragma once
// The player's level (VIP level), which the machine, banker mode and the hall raise.
namespace levels {

// The highest player level.
inline constexpr int kTop = 50;

}  // namespace levels

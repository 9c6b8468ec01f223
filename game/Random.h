// The game's one source of chance: a 32-bit linear congruential generator that starts from 0 on
// every run, so the same events always give the same bounces and the same brick layouts.
#pragma once

#include <cstdint>

namespace game {

class RandomSource
{
public:
    std::uint32_t RandomSeed = 0;

    // A whole number from 0 to n - 1 (0 for n = 0); advances the state on every call.
    std::int32_t NextRandom(std::int32_t n);

    // From min(low, high) up to max(low, high) - 1, low when they are equal; one draw either way.
    std::int32_t RandomBetween(std::int32_t low, std::int32_t high);
};

} // namespace game

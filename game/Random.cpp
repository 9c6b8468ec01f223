#include "Random.h"

namespace game {

namespace {
    constexpr std::uint32_t Multiplier = 134775813U; // 0x08088405
}

std::int32_t RandomSource::NextRandom(std::int32_t n)
{
    RandomSeed = RandomSeed * Multiplier + 1U; // wraps modulo 2^32
    const std::uint64_t product = std::uint64_t {RandomSeed} * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(product >> 32U);
}

std::int32_t RandomSource::RandomBetween(std::int32_t low, std::int32_t high)
{
    // The span and the sum are taken modulo 2^32, as the generator takes its bound unsigned.
    const auto from = static_cast<std::uint32_t>(high >= low ? low : high);
    const auto to = static_cast<std::uint32_t>(high >= low ? high : low);
    const auto draw = static_cast<std::uint32_t>(NextRandom(static_cast<std::int32_t>(to - from)));
    return static_cast<std::int32_t>(from + draw);
}

} // namespace game

/*
 * Turns a number into text, through a 64-bit integer when it is whole and below the limit.
 */
#include "NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace game {

std::string NumberText(double value)
{
    std::array<char, 32> buffer {};
    constexpr double Limit = 1e15; // the largest whole numbers that 15 digits hold exactly
    std::to_chars_result end {};
    // A negative zero passes too, and the cast drops its sign: "0", not "-0".
    if (std::trunc(value) == value && std::fabs(value) < Limit)
        end = std::to_chars(
                buffer.data(), buffer.data() + buffer.size(), static_cast<std::int64_t>(value));
    else
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                std::chars_format::general, 15);
    // to_chars writes no terminator, so end.ptr marks the length.
    return {buffer.data(), end.ptr};
}

} // namespace game

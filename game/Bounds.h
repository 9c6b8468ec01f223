// A control's rectangle in whole client pixels, right and bottom edges exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

namespace game {

struct Bounds
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend constexpr bool operator==(const Bounds &, const Bounds &) = default;
};

// Whether two rectangles share at least one pixel. Touching edges or corners do not count, and an
// empty rectangle (a knocked-out brick is 0 x 0) overlaps nothing. Edges are summed in 64 bits so
// that any pair of 32-bit rectangles is valid input.
constexpr bool Overlaps(const Bounds &a, const Bounds &b)
{
    if (a.Width <= 0 || a.Height <= 0 || b.Width <= 0 || b.Height <= 0)
        return false;
    const std::int64_t aRight = std::int64_t {a.Left} + a.Width;
    const std::int64_t aBottom = std::int64_t {a.Top} + a.Height;
    const std::int64_t bRight = std::int64_t {b.Left} + b.Width;
    const std::int64_t bBottom = std::int64_t {b.Top} + b.Height;
    return std::max<std::int64_t>(a.Left, b.Left) < std::min(aRight, bRight)
            && std::max<std::int64_t>(a.Top, b.Top) < std::min(aBottom, bBottom);
}

} // namespace game

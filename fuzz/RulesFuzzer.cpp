// The rules under any sequence of commands: ticks, win checks, clicks on any button (those the
// player cannot reach given directly), radio choices, pointer columns across the whole 32-bit
// range and client sizes from 1 up, in the byte format of ByteScript.h. The referee checks the
// rules' invariants after every command and aborts with a message when one breaks.
#include "ByteScript.h"

#include <cstddef>
#include <cstdint>

namespace {

// Enough for a few levels (a level takes one to two thousand ticks) while keeping every input
// fast to run.
constexpr std::uint64_t TickBudget = 1U << 13U;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    game::Game game = sim::NewGame();
    check::Referee referee(game);
    fuzz::Play(fuzz::Decode({data, size}), referee, TickBudget);
    return 0;
}

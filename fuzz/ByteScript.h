// The rules fuzz target's input: a game as a run of instructions, each an op byte and the bytes of
// its operands, read front to back. Any bytes are a valid game: an op byte beyond the list is a
// movement tick, and an instruction cut short by the end of the input is dropped.
//
//   op byte (low 4 bits)  operands                 instruction
//   0                     -                        tick
//   1                     n (1 byte)               n + 1 ticks
//   2                     n (1 byte)               n + 1 times: the paddle under the ball, a tick;
//                                                  the high 4 bits aim the paddle
//   3                     -                        win (only while Timer2 runs)
//   4                     -                        click; high 4 bits mod 5: Button1 2 3 4 8
//                                                  (sim::Buttons' order)
//   5                     -                        radio 1 when the high 4 bits are even, else 2
//   6                     x (4 bytes)              mouse x, little-endian two's complement
//   7                     w, h (4 bytes each)      client w h, each read mod 2^31 - 1, plus 1
//   8, 9, 10              as 4, 3, 5               forced click, win, radio: given directly,
//                                                  whatever the buttons, panel and timer say
//   11 to 15              -                        tick
//
// Byte format rather than the runner's text: one byte per command keeps the mutations on the
// game rather than on spelling, repeated ticks take two bytes, and the forced commands, which no
// runner line can give, fit in. brixotal-fuzz-script turns the runner's scenarios into this format
// for the seed corpus and turns any input back into a runner script.
#pragma once

#include "Referee.h"

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace fuzz {

struct Instruction
{
    sim::Command command = sim::Tick {}; // decoded ticks count 1 to 256, win checks 1
    bool forced = false; // click, win or radio given directly
    bool follow = false; // ticks: the paddle goes under the ball before each
    int aim = 8; // follow: 0 to 15, where under the ball; 8 puts the paddle's middle under it
};

std::vector<Instruction> Decode(std::span<const std::uint8_t> bytes);

// Appends the bytes of an instruction. A tick count is held to 1 to 256. A counted win check gives
// one: the checks after the first find the state it left and change nothing. A client size below
// 1 and a State command are not in the format and give nothing.
void Encode(const Instruction &instruction, std::string &bytes);

// Plays the instructions under the referee until the end or until `tickBudget` movement ticks
// have run. With a script, writes every command given as a line of the runner's script; a forced
// one, which the runner cannot give, as a comment.
void Play(const std::vector<Instruction> &game, check::Referee &referee, std::uint64_t tickBudget,
        std::ostream *script = nullptr);

} // namespace fuzz

/*
 * Turns fuzz bytes into instructions, instructions back into bytes, and instructions into commands
 * for the referee. Decode reads front to back through a Reader, and Encode writes what Decode
 * reads back, so both must change together. Play works through the decoded list in order and takes
 * the ball's position from the referee's game, so a follow instruction depends on the state left
 * by the commands before it.
 */
#include "ByteScript.h"

#include <algorithm>
#include <limits>
#include <ostream>

namespace fuzz {

namespace {

    // The values are the low four bits of the op byte. Reordering them gives stored inputs another
    // meaning.
    enum Op : std::uint8_t {
        Tick,
        Ticks,
        Follow,
        Win,
        Click,
        Radio,
        Mouse,
        Client,
        ForceClick,
        ForceWin,
        ForceRadio,
    };

    constexpr std::uint32_t SizeRange = std::numeric_limits<std::int32_t>::max(); // 1 .. 2^31 - 1

    // Byte and Word do not check the end of the input: the caller asks Has for the whole operand
    // first. That keeps at_ within the size, so the subtraction in Has cannot wrap.
    class Reader
    {
    public:
        explicit Reader(std::span<const std::uint8_t> bytes)
            : bytes_(bytes)
        { }
        bool Has(std::size_t n) const { return bytes_.size() - at_ >= n; }
        std::uint8_t Byte() { return bytes_[at_++]; }
        std::uint32_t Word()
        {
            std::uint32_t w = 0;
            for (unsigned shift = 0; shift < 32; shift += 8)
                w |= std::uint32_t {Byte()} << shift;
            return w;
        }

    private:
        std::span<const std::uint8_t> bytes_;
        std::size_t at_ = 0;
    };

    void PutWord(std::uint32_t w, std::string &bytes)
    {
        for (unsigned shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((w >> shift) & 0xffU);
    }

    std::uint8_t OpByte(Op op, unsigned high)
    {
        return static_cast<std::uint8_t>(op | (high << 4U));
    }

    std::int32_t Size(std::uint32_t word)
    {
        // Word 0 gives 1 and word 2^31 - 2 gives 2^31 - 1; word 2^31 - 1 wraps round to 1. The
        // result is always positive and fits the signed type.
        return static_cast<std::int32_t>(word % SizeRange + 1);
    }

    // Where the follow instruction puts the paddle: its middle under the ball's middle for aim 8,
    // 10 pixels further right for each step of aim; aims 0 and 1 miss the ball on the left.
    std::int32_t FollowColumn(const game::Game &game, int aim)
    {
        constexpr std::int64_t BallMiddle = 16, PaddleMiddle = 56;
        // With the ball at 576, aim 8 gives 576 + 16 - 56 = 536 and aim 10 gives 556. The sum is
        // taken in 64 bits because a ball near either 32-bit limit would overflow, then clamped
        // back.
        const auto column =
                static_cast<std::int64_t>(game.BallX) + BallMiddle - PaddleMiddle + (aim - 8) * 10;
        return static_cast<std::int32_t>(
                std::clamp<std::int64_t>(column, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max()));
    }

} // namespace

std::vector<Instruction> Decode(std::span<const std::uint8_t> bytes)
{
    std::vector<Instruction> game;
    Reader in(bytes);
    while (in.Has(1)) {
        const std::uint8_t op = in.Byte();
        const unsigned high = op >> 4U;
        Instruction i;
        switch (op & 0x0fU) {
        case Ticks:
        case Follow:
            if (!in.Has(1))
                return game;
            // A byte of 0 to 255 means 1 to 256 ticks, so no instruction is an empty run.
            i.command = sim::Tick {in.Byte() + 1U};
            i.follow = (op & 0x0fU) == Follow;
            i.aim = static_cast<int>(high);
            break;
        // The forced labels stand before their plain ones, so each sets the flag and then shares
        // the decoding.
        case ForceWin: i.forced = true; [[fallthrough]];
        case Win: i.command = sim::Win {}; break;
        case ForceClick: i.forced = true; [[fallthrough]];
        case Click:
            i.command = sim::Click {static_cast<sim::Button>(high % sim::Buttons.size())};
            break;
        case ForceRadio: i.forced = true; [[fallthrough]];
        case Radio: i.command = sim::Radio {(high & 1U) == 0}; break;
        case Mouse:
            if (!in.Has(4))
                return game;
            i.command = sim::Mouse {static_cast<std::int32_t>(in.Word())};
            break;
        case Client: {
            if (!in.Has(8))
                return game;
            const std::int32_t width = Size(in.Word());
            i.command = sim::Client {width, Size(in.Word())};
            break;
        }
        default: break; // Tick and the spare op bytes
        }
        game.push_back(i);
    }
    return game;
}

void Encode(const Instruction &i, std::string &bytes)
{
    const auto put = [&bytes](std::uint8_t b) { bytes += static_cast<char>(b); };
    if (const auto *click = std::get_if<sim::Click>(&i.command)) {
        put(OpByte(i.forced ? ForceClick : Click, static_cast<unsigned>(click->button)));
    } else if (std::holds_alternative<sim::Win>(i.command)) {
        put(OpByte(i.forced ? ForceWin : Win, 0));
    } else if (const auto *radio = std::get_if<sim::Radio>(&i.command)) {
        put(OpByte(i.forced ? ForceRadio : Radio, radio->first ? 0 : 1));
    } else if (const auto *mouse = std::get_if<sim::Mouse>(&i.command)) {
        put(OpByte(Mouse, 0));
        PutWord(static_cast<std::uint32_t>(mouse->x), bytes);
    } else if (const auto *client = std::get_if<sim::Client>(&i.command)) {
        // Refused before the op byte is written, so that no half instruction shifts the bytes
        // after it.
        if (client->width < 1 || client->height < 1)
            return;
        put(OpByte(Client, 0));
        // Size adds the 1 back: 1233 is stored as 1232 and read as 1233.
        PutWord(static_cast<std::uint32_t>(client->width - 1), bytes);
        PutWord(static_cast<std::uint32_t>(client->height - 1), bytes);
    } else if (const auto *tick = std::get_if<sim::Tick>(&i.command)) {
        const std::uint32_t count = std::clamp(tick->count, 1U, 256U);
        // A single following tick still takes the two-byte form, since the plain tick op would
        // lose the follow.
        if (count == 1 && !i.follow) {
            put(OpByte(Tick, 0));
        } else {
            put(OpByte(i.follow ? Follow : Ticks, static_cast<unsigned>(std::clamp(i.aim, 0, 15))));
            put(static_cast<std::uint8_t>(count - 1));
        }
    }
}

void Play(const std::vector<Instruction> &game, check::Referee &referee, std::uint64_t tickBudget,
        std::ostream *script)
{
    const auto give = [&](const sim::Command &command, bool forced) {
        // Written before the command is given, so a command that makes the referee abort is
        // already in the script.
        if (script != nullptr)
            *script << (forced ? "# given directly, beyond the runner: " : "")
                    << sim::ScriptLine(command) << '\n';
        if (forced)
            referee.Force(command);
        else
            referee.Play(command);
    };
    for (const Instruction &i : game) {
        const auto *tick = std::get_if<sim::Tick>(&i.command);
        if (tick == nullptr) {
            give(i.command, i.forced);
            continue;
        }
        // The inner min stops the unsigned subtraction from wrapping once the tally passes the
        // budget. With a budget of 8192 and 8100 ticks run, 92 are left.
        const std::uint64_t left = tickBudget - std::min(tickBudget, referee.Tally().ticks);
        if (left == 0)
            return;
        if (!i.follow) {
            give(sim::Tick {static_cast<std::uint32_t>(std::min<std::uint64_t>(tick->count, left))},
                    false);
            continue;
        }
        for (std::uint64_t n = 0; n < std::min<std::uint64_t>(tick->count, left); ++n) {
            // The column is worked out afresh on each pass, because the tick before it may have
            // moved the ball.
            give(sim::Mouse {FollowColumn(referee.Game(), i.aim)}, false);
            give(sim::Tick {}, false);
        }
    }
}

} // namespace fuzz

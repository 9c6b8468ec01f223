// For measuring the running program only: when BRIXOTAL_TICK_LOG names a file, the time of every
// movement tick is kept in memory and written there when the program ends, one line per tick, in
// nanoseconds of the monotonic clock (CLOCK_MONOTONIC, as other processes read it). Writing at the
// end keeps file output out of the ticks being measured. Without the variable a tick costs one test
// of a flag, and the game behaves the same either way.
//
// The game itself writes no file: only brixotal-measured, the program that a build configured with
// BRIXOTAL_TICK_LOG=ON adds for measuring, sets OnTick.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace ui {

class TickLog
{
public:
    // Run at the start of every movement tick when set.
    static inline void (*OnTick)() = nullptr;

    static void Record()
    {
        static TickLog log;
        if (log.on_)
            log.ticks_.push_back(std::chrono::steady_clock::now().time_since_epoch().count());
    }

    TickLog(const TickLog &) = delete;
    TickLog &operator=(const TickLog &) = delete;

private:
    TickLog()
    {
        if (const char *path = std::getenv("BRIXOTAL_TICK_LOG")) {
            path_ = path;
            on_ = !path_.empty();
            ticks_.reserve(1 << 16); // ten minutes of ticks without growing
        }
    }

    ~TickLog()
    {
        if (!on_)
            return;
        std::ofstream out(path_);
        for (const std::int64_t t : ticks_)
            out << t << '\n';
    }

    bool on_ = false;
    std::string path_;
    std::vector<std::int64_t> ticks_;
};

} // namespace ui

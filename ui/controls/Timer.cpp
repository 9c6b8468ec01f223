#include "controls/Timer.h"

#include "controls/Errors.h"

namespace ui {

namespace {

    // Some platforms post one timer event per period and deliver a stored-up burst after a stall.
    // Normal intervals stay well above this; the stored-up ones follow each other at once.
    constexpr qint64 BurstNs = 2'000'000;
    constexpr qint64 NsPerMs = 1'000'000;

} // namespace

Timer::Timer(QObject *parent, int intervalMs, std::function<void()> onTimer)
    : QObject(parent)
    , onTimer_(std::move(onTimer))
    , intervalMs_(intervalMs)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start();
    // A timer that could not be had still reports itself active, but has no id.
    if (timer_.timerId() <= 0)
        throw StartupError("Not enough timers available");
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    asleep_ = false;
    resuming_ = false;
    if (enabled)
        timer_.start(intervalMs_);
    else
        timer_.stop();
}

void Timer::Sleep()
{
    if (!enabled_ || asleep_)
        return;
    asleep_ = true;
    resuming_ = false;
    timer_.stop();
}

void Timer::Wake()
{
    if (!asleep_)
        return;
    asleep_ = false;
    // The ticks keep the rhythm of the last one taken; the wait is rounded up to whole
    // milliseconds, the timer's own unit.
    const qint64 period = qint64 {intervalMs_} * NsPerMs;
    const qint64 sinceDue = sinceTick_.isValid() ? sinceTick_.nsecsElapsed() % period : 0;
    const qint64 waitNs = period - sinceDue;
    timer_.start(static_cast<int>((waitNs + NsPerMs - 1) / NsPerMs));
    resuming_ = true;
}

void Timer::Tick()
{
    if (resuming_) {
        resuming_ = false;
        timer_.start(intervalMs_);
    }
    if (sinceTick_.isValid() && sinceTick_.nsecsElapsed() < BurstNs)
        return;
    sinceTick_.start();
    onTimer_();
}

} // namespace ui

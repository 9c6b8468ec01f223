#include "controls/Timer.h"

#include "controls/Errors.h"

namespace ui {

namespace {

    // Some platforms post one timer event per period and deliver a stored-up burst after a stall.
    // Normal intervals stay well above this; the stored-up ones follow each other at once.
    constexpr qint64 BurstNs = 2'000'000;

} // namespace

Timer::Timer(QObject *parent, int intervalMs, std::function<void()> onTimer)
    : QObject(parent)
    , onTimer_(std::move(onTimer))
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
    if (enabled && !timer_.isActive())
        timer_.start();
    else if (!enabled)
        timer_.stop();
}

void Timer::Tick()
{
    if (sinceTick_.isValid() && sinceTick_.nsecsElapsed() < BurstNs)
        return;
    sinceTick_.start();
    onTimer_();
}

} // namespace ui

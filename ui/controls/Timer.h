// A timer that ticks on the GUI thread at a fixed interval. A tick is taken only when the event
// loop is free, so input and repainting come first, and ticks are never stored up: after a stall
// the timer goes on at its period instead of catching up.
//
// An enabled timer may also sleep: it stays enabled, but takes no ticks and does not wake the
// program until it is woken, and then ticks again at the next tick of its period, as though it had
// ticked all along. Whoever puts it to sleep must know that the ticks it skips would change
// nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace ui {

class Timer final : public QObject
{
    Q_OBJECT

public:
    // Starts at once. Throws StartupError("Not enough timers available") when the platform cannot
    // give a timer.
    Timer(QObject *parent, int intervalMs, std::function<void()> onTimer);

    // True while enabled, asleep or not.
    bool Enabled() const { return enabled_; }
    // Enabling a running or sleeping timer keeps its period; it does not start counting again.
    // Disabling a sleeping one ends its sleep.
    void SetEnabled(bool enabled);
    int Interval() const { return intervalMs_; }

    // Only an enabled timer sleeps; a disabled one does nothing here.
    void Sleep();
    void Wake();
    bool Asleep() const { return asleep_; }

private:
    void Tick();

    QTimer timer_ {this}; // a child, so that tests can reach it
    std::function<void()> onTimer_;
    int intervalMs_;
    bool enabled_ = true;
    bool asleep_ = false;
    bool resuming_ = false; // timer_ runs the short wait to the first tick after a sleep
    QElapsedTimer sinceTick_;
};

} // namespace ui

// A timer that ticks on the GUI thread at a fixed interval. A tick is taken only when the event
// loop is free, so input and repainting come first, and ticks are never stored up: after a stall
// the timer goes on at its period instead of catching up.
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

    bool Enabled() const { return timer_.isActive(); }
    // Enabling a running timer keeps its period; it does not start counting again.
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }

private:
    void Tick();

    QTimer timer_ {this}; // a child, so that tests can reach it
    std::function<void()> onTimer_;
    QElapsedTimer sinceTick_;
};

} // namespace ui

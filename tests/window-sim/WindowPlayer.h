// The runner's commands played on the real main window, as a player reaches it: ticks through the
// window's timer handlers, clicks and pointer movements through Qt's event path with the window's
// pointer routing in force, sizes through its resize path. The state line is read from what the
// window shows; only the game values come from the rules.
#pragma once

#include "platform/Application.h"
#include "Sim.h"
#include "Window.h"

#include <optional>
#include <string>

// The application the windows are played in: the same on every machine (Qt's offscreen platform,
// no scaling), and with the warnings that the harness itself causes, and only those, kept off
// standard error, so that it holds what brixotal-sim writes there.
class HarnessApplication
{
public:
    explicit HarnessApplication(char **argv);

private:
    // Sets the platform and the message handler, which the application reads as it is made.
    struct Environment
    {
        Environment();
    };

    Environment environment_; // first, so that it is ready before the application
    int argc_ = 1; // the program's name alone: Qt's own options are not the harness's
    ui::Application application_;
};

class WindowPlayer final : public sim::Player
{
public:
    // Needs the application object; shows a new window on the offscreen platform.
    WindowPlayer();

    std::optional<std::string> Play(const sim::Command &command) override;
    std::string State() override;

    TForm1 &Form() { return window_.Form(); }

private:
    // One command each; a repeated command is a loop over one of these.
    std::optional<std::string> Give(sim::Tick tick);
    std::optional<std::string> Give(sim::Win win);
    std::optional<std::string> Give(sim::Click click);
    std::optional<std::string> Give(sim::Radio radio);
    std::optional<std::string> Give(sim::Mouse mouse);
    std::optional<std::string> Give(sim::Client client);
    std::optional<std::string> Give(sim::State) { return std::nullopt; }

    std::optional<std::string> ClickOn(QWidget &control);
    void MoveTo(QPoint client);
    void Press(QPoint client);
    void Release(QPoint client);

    Window window_ {Ticks::Scripted};
    QSize frame_; // the window's size less its client area's
    QPoint pointer_; // where the pointer is, in client coordinates
};

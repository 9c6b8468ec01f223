// Start-up and the event loop: the window system chosen before Qt opens it, with a plain failure
// line in place of Qt's abort; the application object (the classic look, the window font, the
// application title and icon, and a last safety net that reports an exception escaping any event);
// and the run of the main window until it is closed, with the program's exit code. The bundled
// fonts come with the window.
#pragma once

#include "platform/HostWindow.h"

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

namespace ui {

// Runs before the application object is made. Chooses the window system where the player has not
// (ChooseWindowSystem). From then until the application object stands, a failure to open the
// window system ends the program with exit code 1 and one line on standard error that says what
// failed, instead of Qt's abort. Returns false, after that line, when there is no display at all.
bool PrepareStart(int argc, char **argv);

class Application final : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// What start-up makes: the application object, and the program's one window, shown bare, which is
// to hold the main window.
struct Started
{
    std::unique_ptr<Application> App;
    std::unique_ptr<HostWindow> Window;
};

// Makes the application object and the window, drawn smaller to begin with where the work area of
// the screen at the window's designed place (`window`, frame excluded) cannot hold the window with
// a frame; from then on the window follows its screen (FollowScreen). The window is shown at once,
// so that the window system maps it while the main window is made.
Started Start(int &argc, char **argv, const QString &caption, const QRect &window);

// The application title: the program file's name without its folder, cut at its first full stop,
// every character after the first in lower case ("BRIXOTAL.EXE" gives "Brixotal").
QString ApplicationTitle(const QString &programPath);

// Creates the main window in `window`, and runs the event loop until it is closed. Returns the exit
// code: 0 after the window is closed, 1 when the main window cannot be created, which is reported
// in a box titled "Application Error" and in one line on standard error.
int Run(HostWindow &window, const std::function<std::unique_ptr<QWidget>()> &createMainWindow);

} // namespace ui

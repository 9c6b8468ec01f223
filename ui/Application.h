// The application object: the classic look, the bundled fonts, the application title and icon, and
// a last safety net that reports an exception escaping any event.
#pragma once

#include <QApplication>
#include <QWidget>

#include <functional>
#include <memory>

namespace ui {

class Application final : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The application title: the program file's name without its folder, cut at its first full stop,
// every character after the first in lower case ("BRIXOTAL.EXE" gives "Brixotal").
QString ApplicationTitle(const QString &programPath);

// Creates the main window, shows it and runs the event loop until it is closed. Returns the exit
// code: 0 after the window is closed, 1 when the window cannot be created, which is reported in a
// box titled "Application Error".
int Run(const std::function<std::unique_ptr<QWidget>()> &createMainWindow);

} // namespace ui

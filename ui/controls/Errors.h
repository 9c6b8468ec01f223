// Reporting errors: an exception that escapes a handler is shown in an error box titled with the
// application title, and the program goes on with the next event.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

namespace ui {

// Shows an error box. The default one is modal; tests put a recorder in its place.
using ErrorBox = std::function<void(const QString &title, const QString &text)>;
void SetErrorBox(ErrorBox box);
void ShowErrorBox(const QString &title, const QString &text);

// Reports the exception being handled, in a box titled with the application title.
void ReportCurrentException();

// Runs a handler, reporting any exception that escapes it.
template <typename Handler> void Guarded(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        ReportCurrentException();
    }
}

// A failure while the main window is created, which ends the program.
class StartupError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace ui

#include "platform/Desktop.h"

#include <QtGlobal>

namespace ui {

std::optional<QString> ChooseWindowSystem()
{
    // X11 wherever a display for it exists (on a Wayland desktop through XWayland, where the
    // window keeps its designed place and frame and the pointer can be held), the native Wayland
    // platform only where there is none.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        // On a Wayland desktop the native platform stays the fallback for an X display that
        // cannot be reached.
        qputenv("QT_QPA_PLATFORM",
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
        return {};
    }
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return {};
}

} // namespace ui

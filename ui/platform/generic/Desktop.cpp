#include "platform/Desktop.h"

namespace ui {

// The platform (Windows among them) has one window system of its own, always there.
std::optional<QString> ChooseWindowSystem()
{
    return {};
}

// The platform tells the work area of every screen.
QRect WorkArea(const QScreen &screen)
{
    return screen.availableGeometry();
}

// Qt tells of every change of a screen here.
void OnDesktopChange(QObject &, std::function<void()>) { }

// The window places itself.
bool CompositorPlaces()
{
    return false;
}

WindowScale ScaleOf(const QWindow &)
{
    return WindowScale::Current;
}

} // namespace ui

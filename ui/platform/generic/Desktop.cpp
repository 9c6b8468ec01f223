#include "platform/Desktop.h"

namespace ui {

// The platform has one window system of its own.
std::optional<QString> ChooseWindowSystem()
{
    return {};
}

// The platform tells the work area of every screen.
QRect WorkArea(const QScreen &screen)
{
    return screen.availableGeometry();
}

} // namespace ui

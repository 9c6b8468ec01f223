#include "platform/Desktop.h"

namespace ui {

// Windows has one window system, and its display is always there.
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

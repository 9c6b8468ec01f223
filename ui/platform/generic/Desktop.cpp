#include "platform/Desktop.h"

#include "controls/Look.h"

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

// The fixed values keep their roles: no such scheme here.
std::optional<QColor> SchemeColour(int)
{
    return {};
}

} // namespace ui

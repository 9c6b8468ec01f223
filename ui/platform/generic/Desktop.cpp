#include "platform/Desktop.h"

#include "controls/Look.h"

namespace ui {

// The platform has one window system of its own.
std::optional<QString> ChooseWindowSystem()
{
    return {};
}

// The fixed values keep their roles: no such scheme here.
std::optional<QColor> SchemeColour(int)
{
    return {};
}

} // namespace ui

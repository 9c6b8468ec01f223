// Desktops other than Windows (X11's among them) have no scheme of indexed system colours: the
// fixed values keep their roles.
#include "controls/Look.h"

namespace ui {

std::optional<QColor> SchemeColour(int)
{
    return {};
}

} // namespace ui

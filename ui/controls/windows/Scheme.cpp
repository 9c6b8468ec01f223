// The desktop scheme's colours on Windows, read from the system each time they are asked for.
#include "controls/Look.h"

#include <qt_windows.h>

namespace ui {

static_assert(SchemeIndex::Desktop == COLOR_BACKGROUND
        && SchemeIndex::InactiveCaption == COLOR_INACTIVECAPTION
        && SchemeIndex::GradientInactiveCaption == COLOR_GRADIENTINACTIVECAPTION);

std::optional<QColor> SchemeColour(int windowsIndex)
{
    const COLORREF system = GetSysColor(windowsIndex);
    return QColor(GetRValue(system), GetGValue(system), GetBValue(system));
}

} // namespace ui

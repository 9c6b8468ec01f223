#include "platform/Desktop.h"

#include "controls/Look.h"

#include <qt_windows.h>

namespace ui {

static_assert(SchemeIndex::Desktop == COLOR_BACKGROUND
        && SchemeIndex::InactiveCaption == COLOR_INACTIVECAPTION
        && SchemeIndex::GradientInactiveCaption == COLOR_GRADIENTINACTIVECAPTION);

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

std::optional<QColor> SchemeColour(int windowsIndex)
{
    const COLORREF system = GetSysColor(windowsIndex);
    return QColor(GetRValue(system), GetGValue(system), GetBValue(system));
}

} // namespace ui

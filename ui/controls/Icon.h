// The program's icon, drawn in code at any size: the picture of the window's Image2 and the icon
// of the window and the taskbar.
#pragma once

#include <QIcon>
#include <QImage>

#include <array>

namespace ui {

// The sizes the icon is offered at, set with the build (packaging/Identity.cmake).
inline constexpr std::array IconSizes {BRIXOTAL_ICON_SIZES};

// The program's icon: a light grey ball at the upper left bouncing off a light grey bar along the
// bottom, its path a black line with an arrowhead. Designed on a 32 x 32 grid; drawn at any size
// with a transparent background. At its design size it is drawn without smoothing, so that every
// opaque pixel is either black or light grey; other sizes are smoothed.
QImage DrawIcon(int size);
constexpr int IconDesignSize = 32;

// The icon for the window and the taskbar, drawn when and at whatever size the window system asks.
QIcon ProgramIcon();

} // namespace ui

// Colours and fonts of the window's design, resolved on this platform.
#pragma once

#include <QColor>
#include <QFont>

#include <optional>
#include <string_view>

namespace ui {

// The design's colour names ("clLime", "clBtnShadow", ...). System colours are looked up each time
// they are asked for, so a change of the desktop's palette shows at the next repaint.
QColor ColourValue(std::string_view name);

// Windows' indices of the system colours that Qt's palette has no role for.
namespace SchemeIndex {
    inline constexpr int Desktop = 1;
    inline constexpr int InactiveCaption = 3;
    inline constexpr int GradientInactiveCaption = 28;
} // namespace SchemeIndex
// The desktop scheme's colour of such an index, where the desktop has such a scheme (Windows);
// nothing elsewhere. One file a platform (windows/ and generic/ beside this one, chosen in CMake).
std::optional<QColor> SchemeColour(int windowsIndex);

// The design's font keys: W is the window font; the others belong to single controls.
enum class FontKey { W, A, B, C, D, E, F, G };

QFont Font(FontKey key);
QColor FontColour(FontKey key);
// The font's colour for text drawn straight onto a surface of a fixed colour (see TextColourOn).
QColor FontColourOn(FontKey key, const QColor &surface);

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);
// A colour for text drawn straight onto a surface of a fixed colour, which a desktop's scheme does
// not change: the desktop's colour where it stands out from the surface at least 4.5 : 1, or as
// much as the light scheme's colour does if that is less; otherwise the light scheme's colour of
// the same role. So a dark scheme's light text never lands on the window's pale background.
QColor TextColourOn(std::string_view name, const QColor &surface);
// The height of one line of text in the font as the design measured it; labels take this height.
int LineHeight(FontKey key);

// Makes the bundled families available, once; later calls do nothing. Must run before the first
// control that shows text is made. Costly (the system's font configuration is read with the first
// font), so the program runs it after its window's frame is shown.
void LoadFonts();

} // namespace ui

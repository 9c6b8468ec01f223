// Colours and fonts of the window's design, resolved on this platform.
#pragma once

#include <QColor>
#include <QFont>

#include <string_view>

namespace ui {

// The design's colour names ("clLime", "clBtnShadow", ...). System colours are looked up each time
// they are asked for, so a change of the desktop's palette shows at the next repaint.
QColor ColourValue(std::string_view name);

// The design's font keys: W is the window font; the others belong to single controls.
enum class FontKey { W, A, B, C, D, E, F, G };

QFont Font(FontKey key);
QColor FontColour(FontKey key);
// The height of one line of text in the font as the design measured it; labels take this height.
int LineHeight(FontKey key);

// Makes the bundled families available. Must run before the first widget is created.
void LoadFonts();

} // namespace ui

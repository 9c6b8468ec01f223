// What the desktop itself decides, one file a platform (x11/, windows/ and generic/ beside this
// one, chosen in CMake): which window system the program opens.
#pragma once

#include <QString>

#include <optional>

namespace ui {

// Chooses the window system where the player has not (QT_QPA_PLATFORM). Returns what is missing
// when there is no display at all; nothing otherwise.
std::optional<QString> ChooseWindowSystem();

} // namespace ui

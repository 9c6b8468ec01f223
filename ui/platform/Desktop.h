// What the desktop itself decides, one file a platform (x11/, windows/ and generic/ beside this
// one, chosen in CMake): which window system the program opens, and the work area of each screen.
#pragma once

#include <QRect>
#include <QScreen>
#include <QString>

#include <optional>

namespace ui {

// Chooses the window system where the player has not (QT_QPA_PLATFORM). Returns what is missing
// when there is no display at all; nothing otherwise.
std::optional<QString> ChooseWindowSystem();

// The part of `screen` that the desktop's panels leave to windows, in logical pixels: Qt's
// available geometry, narrowed where the desktop says more about that one screen than Qt reads.
QRect WorkArea(const QScreen &screen);

} // namespace ui

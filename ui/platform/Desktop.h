// What the desktop itself decides, one file a platform (x11/, windows/ and generic/ beside this
// one, chosen in CMake): which window system the program opens, and the work area of each screen.
#pragma once

#include <QObject>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QWindow>

#include <functional>
#include <optional>

namespace ui {

// Chooses the window system where the player has not (QT_QPA_PLATFORM). Returns what is missing
// when there is no display at all; nothing otherwise.
std::optional<QString> ChooseWindowSystem();

// The room kept for the desktop's panels where the platform does not tell the work area, as a
// Wayland compositor tells no client: GNOME's top bar is 32 pixels high, Plasma's panel 44.
inline constexpr int PanelAllowance = 48;

// The part of `screen` that the desktop's panels leave to windows, in logical pixels: Qt's
// available geometry, narrowed where the desktop says more about that one screen than Qt reads.
// Where the platform does not tell it, the screen as the compositor gives it less PanelAllowance.
QRect WorkArea(const QScreen &screen);

// Calls `changed` from the event loop, for as long as `owner` lives, whenever the desktop changes
// what WorkArea or a window's scale depend on without Qt telling of it.
void OnDesktopChange(QObject &owner, std::function<void()> changed);

// Whether the compositor, not the window, decides where a window stands (Wayland): it may ask the
// window for the size it will have on another screen before it takes it there.
bool CompositorPlaces();

// How the scale that `window` is drawn at stands against its screen's. Qt 6.4 on Wayland tells a
// surface its scale only as the window goes to another output, never when the scale of the output
// it is on changes: the window is then drawn at the old scale and the compositor stretches it
// (Stale), and only a native window made anew takes the new one. Unsettled while the compositor
// has told of a new scale that Qt has not yet taken in.
enum class WindowScale { Current, Stale, Unsettled };
WindowScale ScaleOf(const QWindow &window);

} // namespace ui

// The window's frame, one file a platform (x11/, windows/ and generic/ beside this one, chosen in
// CMake), each doing the same six jobs: keeping the frame from being dragged to another size while
// it can still be maximised, minimised and moved (KeepFromDragResizing); telling whether the window
// stands in its frame where Qt knows it (FrameInPlace); reading the frame where
// the screen has it (FrameOnScreen); telling how much the frame adds to the window, where that is
// known (KnownFrame); hearing of a frame that changes size (OnFrameChange); and taking back a
// maximisation of one direction only (DropHalfMaximised).
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace ui {

// Asks the window manager for a frame without sizing borders that still offers maximise. Some
// window managers tie maximising to resizing and then offer neither; there the request is taken
// back, as maximising matters more, and the frame can be dragged larger (never smaller). On Windows
// the window's own style drops the sizing frame, and the window rectangle's top-left corner stays
// at the window's position. Call after the window is shown. Does nothing elsewhere, where the
// platform's frame is used as it is.
void KeepFromDragResizing(QWidget &window);

// Whether the shown window stands in its frame where Qt knows it, so that FrameOnScreen is the
// frame the window manager drew. On X11 a window manager draws the frame only after the window is
// shown, and may announce the frame's size before it puts the window into it (KWin does, on a busy
// machine): until Qt has heard where that put the window, Qt's frame is the corner the window
// asked for less the frame's margins, above that place. True where the platform's frame is known
// as the window is shown, and where no window manager runs.
bool FrameInPlace(const QWidget &window);

// The shown window with its frame, where the screen has it, in logical pixels. On Windows from the
// window's own rectangle: Qt's frame margins there can be a few pixels off (Wine reports a border
// of -1) once the sizing frame is gone.
QRect FrameOnScreen(const QWidget &window);

// The frame's width on each side of the window, in whole logical pixels that cover it, where it is
// known: on X11 once the window manager has said (which it does before the window is mapped, when
// asked: OnFrameChange asks), none where no window manager runs, and on Wayland where Qt draws the
// frame itself. Nothing where the frame is not known (yet).
std::optional<QMargins> KnownFrame(const QWidget &window);

// Calls `changed`, from the event loop, whenever the window manager draws a frame of another size
// round the shown window, as one does when it takes back sizing handles, and whenever it puts the
// window somewhere, which Qt does not tell where it had taken the place as asked. Called before the
// window is mapped, it also asks the window manager which frame it will draw, so that the frame is
// known as early as it can be. Does nothing where no window manager draws the frame.
void OnFrameChange(QWidget &window, std::function<void()> changed);

// Asks the window manager to take back a maximisation of the window's height or width alone, which
// Qt does not tell of: KWin gives one on its own to a window as tall as the work area, and keeps
// its height from then on. Does nothing elsewhere.
void DropHalfMaximised(QWidget &window);

} // namespace ui

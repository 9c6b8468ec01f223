// The window's frame: it can be maximised, minimised and moved, but not dragged to another size.
#pragma once

#include <QWidget>

namespace ui {

// Asks the window manager for a frame without sizing borders that still offers maximise. Some
// window managers tie maximising to resizing and then offer neither; there the request is taken
// back, as maximising matters more, and the frame can be dragged larger (never smaller). On Windows
// the window's own style drops the sizing frame, and the window rectangle's top-left corner stays
// at the window's position. Call after the window is shown. Does nothing elsewhere, where the
// platform's frame is used as it is.
void KeepFromDragResizing(QWidget &window);

} // namespace ui

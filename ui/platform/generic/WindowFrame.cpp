// The frame elsewhere (macOS and any platform without X11): the platform's frame is used as it is,
// known as the window is shown, and never changed by a window manager.
#include "platform/WindowFrame.h"

#include <QWindow>

namespace ui {

void KeepFromDragResizing(QWidget &) { }

bool FrameInPlace(const QWidget &)
{
    return true;
}

QRect FrameOnScreen(const QWidget &window)
{
    return window.windowHandle()->frameGeometry();
}

void OnFrameChange(QWidget &, std::function<void()>) { }

} // namespace ui

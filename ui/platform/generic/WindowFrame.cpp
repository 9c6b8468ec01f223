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

std::optional<QMargins> KnownFrame(const QWidget &window)
{
    const QRect frame = FrameOnScreen(window);
    const QRect client = window.windowHandle()->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom());
}

void OnFrameChange(QWidget &, std::function<void()>) { }

void DropHalfMaximised(QWidget &) { }

} // namespace ui

// The frame on Windows: the window's own style drops the sizing frame, and the frame is read from
// the window's own rectangle. No window manager draws it later or changes it.
#include "platform/WindowFrame.h"

#include <QWindow>

#include <qt_windows.h>

namespace ui {

QRect FrameOnScreen(const QWidget &window)
{
    RECT r {};
    if (!GetWindowRect(reinterpret_cast<HWND>(window.winId()), &r))
        return window.windowHandle()->frameGeometry();
    // The window lies on the primary screen, where a native pixel is a logical one times the ratio.
    const qreal ratio = window.devicePixelRatioF();
    return QRectF(
            r.left / ratio, r.top / ratio, (r.right - r.left) / ratio, (r.bottom - r.top) / ratio)
            .toAlignedRect();
}

void KeepFromDragResizing(QWidget &window)
{
    // Without the sizing frame Windows offers no edge to drag, while the minimise and maximise
    // boxes stay. The thinner frame would widen the client area; the window is sized again so
    // that the client area, the part the rules know, keeps its size.
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR fixed = (style & ~LONG_PTR {WS_THICKFRAME}) | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if (fixed == style)
        return;
    // The window rectangle's top-left corner goes to the window's position. Qt placed the sizing
    // frame outside it by the invisible borders that Windows 10 draws around such a frame, and
    // Wine does not. The position lies on the primary screen, where a native pixel is a logical
    // one times the ratio.
    const QPoint corner = window.pos() * window.devicePixelRatioF();
    SetWindowLongPtrW(hwnd, GWL_STYLE, fixed);
    RECT frame {};
    GetClientRect(hwnd, &frame);
    AdjustWindowRectEx(&frame, static_cast<DWORD>(fixed), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, corner.x(), corner.y(), frame.right - frame.left,
            frame.bottom - frame.top, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);
    // Qt's own window has followed at once, but the widget hears of it only through a queued
    // event, and showing the window would move it back to the client rectangle it still holds.
    window.setGeometry(window.windowHandle()->geometry());
}

bool FrameInPlace(const QWidget &)
{
    return true;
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

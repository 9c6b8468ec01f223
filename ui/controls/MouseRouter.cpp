#include "controls/MouseRouter.h"

#include <QMouseEvent>
#include <QWindow>

namespace ui {

MouseRouter::MouseRouter(Surface &client, std::function<void()> onWindowMove)
    : QObject(&client)
    , client_(client)
    , onWindowMove_(std::move(onWindowMove))
{ }

void MouseRouter::Attach(QWindow &window)
{
    if (window_ == &window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = &window;
    window.installEventFilter(this);
}

bool MouseRouter::ReachesWindow(QPoint p) const
{
    // The frame and the inner border are not client area.
    if (!client_.rect().contains(p))
        return false;
    // childAt skips hidden widgets but not disabled ones: a disabled widget hands the movement on
    // to its parent, and the first enabled one up the line keeps it.
    for (QWidget *w = client_.childAt(p); w && w != &client_; w = w->parentWidget()) {
        if (w->isEnabled())
            return false;
    }
    return client_.GraphicAt(p) == nullptr;
}

bool MouseRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: Route(*static_cast<QMouseEvent *>(event)); break;
        default: break;
        }
    }
    return false; // Qt delivers the event to its widget as usual
}

void MouseRouter::Route(const QMouseEvent &event)
{
    // Through the screen: the native window may be another one that draws this one smaller.
    const QPoint p = client_.mapFromGlobal(event.globalPosition().toPoint());
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // A press on the frame or the inner border is not on the client area: it holds nothing.
        if (event.button() == Qt::LeftButton && capture_ == Capture::None
                && client_.rect().contains(p))
            capture_ = ReachesWindow(p) ? Capture::Window : Capture::Control;
        return;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton)
            capture_ = Capture::None;
        return;
    default: break;
    }
    // A release can be lost to a modal box; the button state of the movement tells.
    if (!(event.buttons() & Qt::LeftButton))
        capture_ = Capture::None;
    switch (capture_) {
    case Capture::Window: onWindowMove_(); break;
    case Capture::Control: break;
    case Capture::None:
        if (ReachesWindow(p))
            onWindowMove_();
        break;
    }
}

} // namespace ui

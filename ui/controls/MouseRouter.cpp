#include "controls/MouseRouter.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QWindow>

namespace ui {

namespace {

    QWindow *NativeWindowOf(const QWidget &widget)
    {
        const QWidget *window = widget.window();
        if (const QGraphicsProxyWidget *proxy = window->graphicsProxyWidget()) {
            const QGraphicsScene *scene = proxy->scene();
            if (!scene || scene->views().isEmpty())
                return nullptr;
            return NativeWindowOf(*scene->views().constFirst());
        }
        return window->windowHandle();
    }

} // namespace

MouseRouter::MouseRouter(Surface &client, std::function<void()> onWindowMove)
    : QObject(&client)
    , client_(client)
    , onWindowMove_(std::move(onWindowMove))
{
    client.installEventFilter(this);
}

void MouseRouter::Attach()
{
    QWindow *window = NativeWindowOf(client_);
    if (!window || window_ == window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    window->installEventFilter(this);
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
    if (watched == &client_ && event->type() == QEvent::Show)
        Attach();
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

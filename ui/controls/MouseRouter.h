// Decides which pointer movements reach the window itself, in one place: a filter on the top-level
// native window, which sees every movement before Qt hands it to a widget. Qt's own delivery to the
// widgets is left as it is.
//
// A movement over the client area reaches the window unless an enabled widget lies there (a
// disabled one passes it to its parent, so a shown panel keeps it) or a visible, enabled graphic
// control of the client surface lies there. A left press where the window would get the movement
// holds the pointer for the window until release: every movement then reaches it, anywhere on the
// screen. A left press on any other point of the client area holds it for the control there, and
// nothing reaches the window. A press outside the client area and the right and middle buttons
// hold nothing.
#pragma once

#include "controls/Graphic.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QMouseEvent;
class QWindow;

namespace ui {

class MouseRouter final : public QObject
{
    Q_OBJECT

public:
    MouseRouter(Surface &client, std::function<void()> onWindowMove);

    // Whether a movement at this client point, with no button held, reaches the window.
    bool ReachesWindow(QPoint clientPoint) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Capture { None, Window, Control };

    // Filters the native window that the client's pointer events come through, each time the
    // client is shown: that of its top-level window, or of the view that draws it.
    void Attach();
    void Route(const QMouseEvent &event);

    Surface &client_;
    std::function<void()> onWindowMove_;
    QPointer<QWindow> window_;
    Capture capture_ = Capture::None;
};

} // namespace ui

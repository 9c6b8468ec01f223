#include "Window.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWindow>

void AsCreated(TForm1 &) { }

QPoint FakePointer::Position()
{
    if (Fail)
        throw std::runtime_error("the pointer is lost");
    return At;
}

ErrorRecorder::ErrorRecorder()
{
    ui::SetErrorBox([this](const QString &title, const QString &text) {
        Titles << title;
        Texts << text;
    });
}

ErrorRecorder::~ErrorRecorder()
{
    ui::SetErrorBox({});
}

namespace {

// Swallows the timer events of the objects it watches.
class TickCatcher final : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Timer; }
};

} // namespace

Window::Window(Ticks ticks, double factor)
    : host_(TForm1::DesignCaption(), TForm1::DesignWindow(), factor)
{
    host_.show();
    auto pointer = std::make_unique<FakePointer>();
    pointer_ = pointer.get();
    auto form = std::make_unique<TForm1>(std::move(pointer));
    form_ = form.get();
    if (ticks == Ticks::Held) {
        form_->Timer1->SetEnabled(false);
        form_->Timer2->SetEnabled(false);
    }
    if (ticks == Ticks::Scripted) {
        // Before the event loop runs, which the wait for the window below does.
        tickCatcher_ = std::make_unique<TickCatcher>();
        for (ui::Timer *timer : {form_->Timer1, form_->Timer2})
            timer->findChild<QTimer *>()->installEventFilter(tickCatcher_.get());
    }
    host_.Hold(std::move(form));
    // A window never exposed is never painted, and a test of what it paints would then pass on
    // nothing: no test goes on without it.
    if (!QTest::qWaitForWindowExposed(&host_))
        qFatal("The window was not exposed");
    // Start each test with the pointer on the inner border, where it moves nothing: Qt drops a
    // movement to the place where the last one ended, even in another window.
    QTest::mouseMove(host_.windowHandle(), QPoint(1, 1));
}

QPoint Window::ToWindow(QPoint client) const
{
    const QPoint inForm = form_->Client().mapTo(form_, client);
    // Drawn smaller, the main window is an item of the scene that a view inside the window draws.
    if (const QGraphicsProxyWidget *proxy = form_->graphicsProxyWidget()) {
        const QGraphicsView *view = proxy->scene()->views().constFirst();
        return view->mapTo(&host_, view->mapFromScene(proxy->mapToScene(inForm)));
    }
    return form_->mapTo(&host_, inForm);
}

void Window::PointAt(QPoint client)
{
    pointer_->At = host_.mapToGlobal(ToWindow(client));
}

void Window::MoveTo(QPoint client)
{
    PointAt(client);
    QTest::mouseMove(host_.windowHandle(), ToWindow(client));
}

void Window::Press(QPoint client, Qt::MouseButton button)
{
    PointAt(client);
    QTest::mousePress(host_.windowHandle(), button, {}, ToWindow(client));
}

void Window::Release(QPoint client, Qt::MouseButton button)
{
    PointAt(client);
    QTest::mouseRelease(host_.windowHandle(), button, {}, ToWindow(client));
}

void Window::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(host_.windowHandle(), key, modifiers);
}

bool Window::Activate()
{
    host_.activateWindow();
    return QTest::qWaitForWindowActive(&host_);
}

QImage Window::Grab()
{
    return form_->Client().grab().toImage();
}

void PaintPending()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString FocusName()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(none)");
    // The focus resting on the window itself: on the top-level window that holds the main window
    // whole, or on the main window where a view draws it smaller.
    if (qobject_cast<const TForm1 *>(focus) || dynamic_cast<const ui::HostWindow *>(focus))
        return QStringLiteral("Form1");
    return focus->objectName();
}

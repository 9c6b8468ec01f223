#include "Window.h"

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

Window::Window(Ticks ticks)
{
    auto pointer = std::make_unique<FakePointer>();
    pointer_ = pointer.get();
    form_ = std::make_unique<TForm1>(std::move(pointer));
    if (ticks == Ticks::Held) {
        form_->Timer1->SetEnabled(false);
        form_->Timer2->SetEnabled(false);
    }
    if (ticks == Ticks::Scripted) {
        // Before the window is shown: showing it runs the event loop.
        tickCatcher_ = std::make_unique<TickCatcher>();
        for (ui::Timer *timer : {form_->Timer1, form_->Timer2})
            timer->findChild<QTimer *>()->installEventFilter(tickCatcher_.get());
    }
    form_->show();
    // A window never exposed is never painted, and a test of what it paints would then pass on
    // nothing: no test goes on without it.
    if (!QTest::qWaitForWindowExposed(form_.get()))
        qFatal("The window was not exposed");
    // Start each test with the pointer on the inner border, where it moves nothing: Qt drops a
    // movement to the place where the last one ended, even in another window.
    QTest::mouseMove(form_->windowHandle(), QPoint(1, 1));
}

QPoint Window::ToWindow(QPoint client) const
{
    return form_->Client().mapTo(form_.get(), client);
}

void Window::PointAt(QPoint client)
{
    pointer_->At = form_->ClientOrigin() + client;
}

void Window::MoveTo(QPoint client)
{
    PointAt(client);
    QTest::mouseMove(form_->windowHandle(), ToWindow(client));
}

void Window::Press(QPoint client, Qt::MouseButton button)
{
    PointAt(client);
    QTest::mousePress(form_->windowHandle(), button, {}, ToWindow(client));
}

void Window::Release(QPoint client, Qt::MouseButton button)
{
    PointAt(client);
    QTest::mouseRelease(form_->windowHandle(), button, {}, ToWindow(client));
}

void Window::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form_->windowHandle(), key, modifiers);
}

bool Window::Activate()
{
    form_->activateWindow();
    return QTest::qWaitForWindowActive(form_.get());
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
    if (qobject_cast<const TForm1 *>(focus))
        return QStringLiteral("Form1");
    return focus->objectName();
}

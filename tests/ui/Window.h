// The real main window for a test, as the program shows it: held by the program's one top-level
// window, whole or drawn smaller, shown offscreen, with a pointer the test puts anywhere and an
// error box that records instead of blocking.
#pragma once

#include "platform/Application.h"
#include "platform/HostWindow.h"
#include "controls/Errors.h"
#include "form/Unit1.h"

#include <QImage>
#include <QStringList>
#include <QTest>

// Runs a test object inside the program's own application object, so that the tests see the
// bundled fonts, the classic look and the last-resort error report.
#define BRIXOTAL_TEST_MAIN(TestObject)                                                             \
  int main(int argc, char *argv[])                                                                 \
  {                                                                                                \
    ui::Application application(argc, argv);                                                       \
    ui::LoadFonts();                                                                               \
    TestObject test;                                                                               \
    return QTest::qExec(&test, argc, argv);                                                        \
  }

// A step that brings the window into a test row's state before the test acts.
using Setup = void (*)(TForm1 &);
Q_DECLARE_METATYPE(Setup)
void AsCreated(TForm1 &form); // leaves the window as it was created

class FakePointer final : public ui::PointerSource
{
public:
    QPoint At; // screen coordinates
    bool Fail = false; // throw instead of answering

    QPoint Position() override;
};

// Error reports kept for the test to read, for as long as the recorder lives.
class ErrorRecorder
{
public:
    ErrorRecorder();
    ~ErrorRecorder();
    ErrorRecorder(const ErrorRecorder &) = delete;
    ErrorRecorder &operator=(const ErrorRecorder &) = delete;

    QStringList Titles;
    QStringList Texts;
};

// Held: both timers are stopped, and the test runs every tick itself by calling the handlers.
// Scripted: both timers are on or off as the window sets them, but never tick by themselves; the
// test calls the handlers while they are on.
enum class Ticks { Held, Running, Scripted };

class Window
{
public:
    // The program's window is shown first and the main window made in it, as the program starts;
    // at `factor` below 1 the main window is drawn smaller, as where the screen cannot hold it.
    explicit Window(Ticks ticks = Ticks::Held, double factor = 1.0);

    TForm1 &Form() { return *form_; }
    TForm1 *operator->() { return form_; }
    // The program's one top-level window, which holds the main window.
    ui::HostWindow &Host() { return host_; }
    FakePointer &Pointer() { return *pointer_; }
    ErrorRecorder &Errors() { return errors_; }

    // Pointer input through the top-level native window, as the platform delivers it. Points are
    // in client coordinates and may lie outside the window; the pointer is put there first.
    void MoveTo(QPoint client);
    void Press(QPoint client, Qt::MouseButton button = Qt::LeftButton);
    void Release(QPoint client, Qt::MouseButton button = Qt::LeftButton);

    // Keys through the native window, to whatever has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Makes the window active, as when it is first shown on a desktop.
    bool Activate();

    // The client area as drawn.
    QImage Grab();

private:
    // A client point in the top-level window, where the window draws it.
    QPoint ToWindow(QPoint client) const;
    void PointAt(QPoint client);

    ErrorRecorder errors_;
    std::unique_ptr<QObject> tickCatcher_; // Scripted: keeps the timers' ticks from running
    FakePointer *pointer_;
    ui::HostWindow host_;
    TForm1 *form_; // the host's
};

// Delivers every paint the widgets have asked for: a widget's update request is a posted event, so
// once the posted events are sent, nothing asked for is left unpainted.
void PaintPending();

// The name of the control that has the focus, for comparing focus orders; "Form1" for the
// window itself.
QString FocusName();

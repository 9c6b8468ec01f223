// Closing the window by any means ends the program at once with exit code 0, without a question,
// also while the ball is moving.
#include "Window.h"

class Exit : public QObject
{
    Q_OBJECT

private slots:
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
};

namespace {

void ClickExit(TForm1 &form)
{
    QTest::mouseClick(form.Button5, Qt::LeftButton);
}

// The title bar's close button, the system menu and Alt+F4 all come as the window system's
// request to close the program's top-level window, which holds the main window.
void WindowSystemClose(TForm1 &form)
{
    form.window()->windowHandle()->close();
}

} // namespace

void Exit::closingEndsTheProgram_data()
{
    QTest::addColumn<Setup>("close");
    QTest::newRow("Вихід") << &ClickExit;
    QTest::newRow("the window system's close request") << &WindowSystemClose;
}

void Exit::closingEndsTheProgram()
{
    QFETCH(Setup, close);
    Window w(Ticks::Running);
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QTest::mouseClick(w->Button8, Qt::LeftButton); // the ball is moving

    QTimer::singleShot(0, &w.Form(), [&w, close] { close(w.Form()); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    const int exitCode = QApplication::exec();
    watchdog.stop();

    QCOMPARE(exitCode, 0);
    QVERIFY(!w.Host().isVisible());
    QVERIFY(!w->isVisible());
    QVERIFY(w.Errors().Texts.isEmpty());
}

BRIXOTAL_TEST_MAIN(Exit)
#include "tst_exit.moc"

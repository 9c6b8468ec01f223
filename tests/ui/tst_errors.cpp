// Failures: an exception that escapes a handler is reported in an error box titled with the
// application title, and the program goes on with the next event; a timer that cannot be had ends
// start-up with "Not enough timers available" in a box titled "Application Error", the same in one
// line on standard error, and exit code 1.
#include "Window.h"

#include <QTemporaryFile>

#include <cstdio>
#include <thread>

#include <unistd.h>

class Errors : public QObject
{
    Q_OBJECT

private slots:
    void exceptionInHandlerIsReported();
    void exceptionInAnyEventIsReported();
    void timerThatCannotBeHadFailsStartUp();
    void failedStartUpExitsWithOne();
    void applicationTitle_data();
    void applicationTitle();
};

// A handler that throws (here FormMouseMove, whose pointer read fails) is reported with the
// exception's text, the rules stay as they were, and the next events run as usual.
void Errors::exceptionInHandlerIsReported()
{
    Window w(Ticks::Running);
    QTRY_COMPARE(w->Shape2->Left(), 600); // the first tick has run
    w.Pointer().Fail = true;

    w.MoveTo({300, 400});

    QCOMPARE(w.Errors().Titles, QStringList {QCoreApplication::applicationName()});
    QCOMPARE(w.Errors().Texts, QStringList {"the pointer is lost"});
    QCOMPARE(w->Shape1->Left(), 536); // the paddle stays where it was
    // The program goes on: the movement tick still runs.
    w->RunRules([](game::Game &g) { g.BallDX = 1; });
    QTRY_VERIFY(w->Shape2->Left() > 600);
    w.Pointer().Fail = false;
    w.MoveTo({310, 400});
    QCOMPARE(w->Shape1->Left(), 310);
}

// The last resort: an exception from any event, outside the wired handlers, such as painting.
void Errors::exceptionInAnyEventIsReported()
{
    ErrorRecorder errors;
    struct Throwing final : QObject
    {
        bool event(QEvent *) override { throw std::runtime_error("out of bricks"); }
    } receiver;

    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &event);

    QCOMPARE(errors.Titles, QStringList {QCoreApplication::applicationName()});
    QCOMPARE(errors.Texts, QStringList {"out of bricks"});
}

// A thread without an event loop has no timers to give.
void Errors::timerThatCannotBeHadFailsStartUp()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Timers can only be used"));
    QString failure;
    std::thread([&failure] {
        try {
            ui::Timer timer(nullptr, 10, [] {});
        } catch (const ui::StartupError &e) {
            failure = QString::fromUtf8(e.what());
        }
    }).join();

    QCOMPARE(failure, QStringLiteral("Not enough timers available"));
}

// The box is for the player at the screen; the line on standard error is for whoever started
// the program from a shell or a launcher's log.
void Errors::failedStartUpExitsWithOne()
{
    ErrorRecorder errors;
    QTemporaryFile captured;
    QVERIFY(captured.open());
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(captured.handle(), STDERR_FILENO);
    ui::HostWindow window(TForm1::DesignCaption(), TForm1::DesignWindow(), 1.0);
    const int exitCode = ui::Run(window, []() -> std::unique_ptr<QWidget> {
        throw ui::StartupError("Not enough timers available");
    });
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    QCOMPARE(exitCode, 1);
    QCOMPARE(errors.Titles, QStringList {"Application Error"});
    QCOMPARE(errors.Texts, QStringList {"Not enough timers available"});
    captured.seek(0);
    QCOMPARE(captured.readAll(), QByteArray("brixotal: Not enough timers available\n"));
}

void Errors::applicationTitle_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");

    QTest::newRow("installed program") << "/usr/games/brixotal"
                                       << "brixotal";
    QTest::newRow("upper-case file name") << "C:/Games/BRIXOTAL.EXE"
                                          << "Brixotal";
    QTest::newRow("cut at the first full stop") << "/opt/Brix.Otal.bin"
                                                << "Brix";
    QTest::newRow("one letter") << "/bin/B"
                                << "B";
}

void Errors::applicationTitle()
{
    QFETCH(QString, program);
    QFETCH(QString, title);
    QCOMPARE(ui::ApplicationTitle(program), title);
}

BRIXOTAL_TEST_MAIN(Errors)
#include "tst_errors.moc"

// The two timers: 10 ms, ticking on the GUI thread from start-up. Timer2 is on while the control
// state says so, and switching it on while it runs keeps its period. Ticks are never stored up:
// a burst after a stall runs once. Each tick's result is painted before the next tick runs.
#include "Window.h"

class Timers : public QObject
{
    Q_OBJECT

private slots:
    void bothTickEveryTenMilliseconds();
    void movementTickRunsFromStartUp();
    void winCheckFollowsTheControlState();
    void enablingARunningTimerKeepsItsPeriod();
    void storedUpTicksRunOnce();
    void everyTickIsShownBeforeTheNext();
    void sleepingTimerWakesInItsRhythm();
    void bothSleepAtRestUntilSomethingChanges();
};

void Timers::bothTickEveryTenMilliseconds()
{
    Window w(Ticks::Running);
    for (ui::Timer *timer : {w->Timer1, w->Timer2}) {
        QCOMPARE(timer->Interval(), 10);
        QVERIFY(timer->Enabled());
    }
}

void Timers::movementTickRunsFromStartUp()
{
    Window w(Ticks::Running);
    // The first tick draws the ball at the start point, although its steps are 0.
    QTRY_COMPARE(w->Shape2->BoundsRect().topLeft(), QPoint(600, 530));
}

void Timers::winCheckFollowsTheControlState()
{
    Window w(Ticks::Running);
    w->Rules.Controls.Set(game::Text::Button1Caption, game::NextLevelCaption);
    w->Button1Click(); // Next level switches the win check off
    QVERIFY(!w->Timer2->Enabled());

    w->Rules.BallX = 560; // the next tick hits Shape9, which switches it on again
    w->Rules.BallY = 80;
    w->Timer1Timer();
    QCOMPARE(w->Edit1->text(), QStringLiteral("1"));
    QVERIFY(w->Timer2->Enabled());
}

// Were Timer2 restarted by every "switch on", switching it on every 3 ms would keep it from ever
// reaching its 10 ms tick, and the won level would never be noticed.
void Timers::enablingARunningTimerKeepsItsPeriod()
{
    Window w(Ticks::Running);
    w->RunRules([](game::Game &g) { g.Score = 18; });
    QTimer nagging;
    connect(&nagging, &QTimer::timeout, &w.Form(), [&w] { w->Timer2->SetEnabled(true); });
    nagging.start(3);

    QTRY_VERIFY_WITH_TIMEOUT(w->text->Visible(), 2000);
    QCOMPARE(w->text->Caption(), QStringLiteral("Ви виграли"));
}

void Timers::storedUpTicksRunOnce()
{
    int ticks = 0;
    ui::Timer timer(nullptr, 10, [&ticks] { ++ticks; });
    auto *platformTimer = timer.findChild<QTimer *>();
    QVERIFY(platformTimer);

    // Some platforms deliver the ticks missed during a stall one right after the other.
    for (int i = 0; i < 5; ++i) {
        QTimerEvent due(platformTimer->timerId());
        QCoreApplication::sendEvent(platformTimer, &due);
    }
    QCOMPARE(ticks, 1);

    QTest::qSleep(3);
    QTimerEvent next(platformTimer->timerId());
    QCoreApplication::sendEvent(platformTimer, &next);
    QCOMPARE(ticks, 2);
}

// With the ball moving one pixel a tick, every position it takes is painted.
void Timers::everyTickIsShownBeforeTheNext()
{
    Window w(Ticks::Running);
    QTRY_COMPARE(w->Shape2->Left(), 600);
    QList<int> painted;
    struct Spy final : QObject
    {
        TForm1 *Form;
        QList<int> *Lefts;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *Lefts << Form->Shape2->Left();
            return false;
        }
    } spy;
    spy.Form = &w.Form();
    spy.Lefts = &painted;
    w->Client().installEventFilter(&spy);
    w->RunRules([](game::Game &g) { g.BallDX = 1; });

    QTRY_VERIFY(w->Shape2->Left() >= 630);
    w->RunRules([](game::Game &g) { g.BallDX = 0; });
    w->Client().removeEventFilter(&spy);

    for (int left = 601; left < 630; ++left)
        QVERIFY2(painted.contains(left), qPrintable(QString::number(left)));
}

// Asleep, a timer stays enabled but its platform timer is stopped; woken, it waits at most one
// period for its next tick, and from that tick on goes at its own period again.
void Timers::sleepingTimerWakesInItsRhythm()
{
    int ticks = 0;
    int periodAtTick = 0;
    const QTimer *platformTimer = nullptr;
    ui::Timer *self = nullptr;
    ui::Timer timer(nullptr, 10, [&] {
        ++ticks;
        periodAtTick = platformTimer->interval();
        self->Sleep(); // as after a tick that changed nothing
    });
    platformTimer = timer.findChild<QTimer *>();
    self = &timer;
    QTRY_COMPARE(ticks, 1);

    QVERIFY(timer.Asleep());
    QVERIFY(timer.Enabled());
    QVERIFY(!platformTimer->isActive());
    timer.SetEnabled(true); // already enabled: it sleeps on
    QVERIFY(!platformTimer->isActive());

    QTest::qSleep(5); // into the middle of a period, where the wait differs from the period
    timer.Wake();
    QVERIFY(!timer.Asleep());
    QVERIFY(platformTimer->isActive());
    QVERIFY(platformTimer->remainingTime() <= 10);
    QTRY_COMPARE(ticks, 2);
    QCOMPARE(periodAtTick, 10);
}

// At rest, once a tick of each timer has changed nothing, both sleep and the program takes no more
// ticks. Anything that changes the game wakes both.
void Timers::bothSleepAtRestUntilSomethingChanges()
{
    Window w(Ticks::Running);
    const auto asleep = [&w] { return w->Timer1->Asleep() && w->Timer2->Asleep(); };
    QTRY_VERIFY(asleep());
    QCOMPARE(w->Shape2->BoundsRect().topLeft(), QPoint(600, 530)); // the first tick ran
    QVERIFY(w->Timer2->Enabled()); // as the rules set it

    QTest::mouseClick(w->Button1, Qt::LeftButton); // Start: the difficulty panel, at rest again
    QVERIFY(!w->Timer1->Asleep());
    QVERIFY(!w->Timer2->Asleep());
    QTRY_VERIFY(asleep());

    QTest::mouseClick(w->Button8, Qt::LeftButton); // the ball is launched and moves on
    const int left = w->Shape2->Left();
    QTRY_VERIFY(w->Shape2->Left() > left + 20);
    QVERIFY(!asleep());
}

BRIXOTAL_TEST_MAIN(Timers)
#include "tst_timers.moc"

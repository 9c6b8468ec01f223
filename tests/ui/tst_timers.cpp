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
    w->Rules.Score = 18;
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
    w->Rules.BallDX = 1;

    QTRY_VERIFY(w->Shape2->Left() >= 630);
    w->Rules.BallDX = 0;
    w->Client().removeEventFilter(&spy);

    for (int left = 601; left < 630; ++left)
        QVERIFY2(painted.contains(left), qPrintable(QString::number(left)));
}

BRIXOTAL_TEST_MAIN(Timers)
#include "tst_timers.moc"

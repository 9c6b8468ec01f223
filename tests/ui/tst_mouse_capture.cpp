// Holding the pointer: after a left press where the window itself receives the pointer, every
// movement reaches the paddle until release, anywhere on the screen, so the paddle can go to a
// negative Left (the right limit still holds). After a left press on an enabled control the paddle
// stays still until release. The right and middle buttons hold nothing, and so does a press
// outside the client area.
#include "Window.h"

class MouseCapture : public QObject
{
    Q_OBJECT

private slots:
    void movementWhileAButtonIsHeld_data();
    void movementWhileAButtonIsHeld();
    void releaseEndsTheHold();
};

namespace {

constexpr QPoint Background(300, 400);
constexpr QPoint Start(500, 640); // the enabled "Старт"
constexpr QPoint ScoreCaption(130, 640); // "Рахунок"
constexpr QPoint Pause(700, 630); // the disabled "Пауза"
constexpr int DesignPaddleLeft = 536;

} // namespace

void MouseCapture::movementWhileAButtonIsHeld_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("moveTo"); // client coordinates, also outside the window
    QTest::addColumn<int>("paddleLeft");

    // The press itself comes with a movement to its point, which sets the paddle's start.
    QTest::newRow("left on the background, out to the left")
            << Background << Qt::LeftButton << QPoint(-80, 400) << -80;
    QTest::newRow("left on the background, wholly out of sight")
            << Background << Qt::LeftButton << QPoint(-300, 400) << -300;
    QTest::newRow("left on the background, out to the right")
            << Background << Qt::LeftButton << QPoint(1500, 400) << 1120;
    QTest::newRow("left on the background, above the window")
            << Background << Qt::LeftButton << QPoint(700, -100) << 700;
    QTest::newRow("left on the background, over Старт")
            << Background << Qt::LeftButton << Start << Start.x();
    QTest::newRow("left on the disabled Пауза, out to the left")
            << Pause << Qt::LeftButton << QPoint(-80, 400) << -80;
    QTest::newRow("left on Рахунок, over the background")
            << ScoreCaption << Qt::LeftButton << Background << DesignPaddleLeft;
    QTest::newRow("left on Старт, over the background")
            << Start << Qt::LeftButton << Background << DesignPaddleLeft;
    // The inner border is not client area: a press there holds nothing.
    QTest::newRow("left on the inner border, over the background")
            << QPoint(-2, 400) << Qt::LeftButton << Background << Background.x();
    QTest::newRow("left on the inner border, out to the left")
            << QPoint(-2, 400) << Qt::LeftButton << QPoint(-80, 400) << DesignPaddleLeft;
    QTest::newRow("right on the background, out to the left")
            << Background << Qt::RightButton << QPoint(-80, 400) << Background.x();
    QTest::newRow("right on the background, over Старт")
            << Background << Qt::RightButton << Start << Background.x();
    QTest::newRow("middle on the background, out to the left")
            << Background << Qt::MiddleButton << QPoint(-80, 400) << Background.x();
}

void MouseCapture::movementWhileAButtonIsHeld()
{
    QFETCH(QPoint, pressAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, moveTo);
    QFETCH(int, paddleLeft);
    Window w;

    w.Press(pressAt, button);
    w.MoveTo(moveTo);
    const int lineLeft = w->Shape1->Left();
    const int bodyLeft = w->Shape22->Left();
    w.Release(moveTo, button);

    QCOMPARE(lineLeft, paddleLeft);
    QCOMPARE(bodyLeft, paddleLeft);
}

void MouseCapture::releaseEndsTheHold()
{
    Window w;
    w.Press(Background);
    w.MoveTo(Start);
    QCOMPARE(w->Shape1->Left(), Start.x());

    w.Release(Start);
    w.MoveTo(ScoreCaption);

    QCOMPARE(w->Shape1->Left(), Start.x());
}

BRIXOTAL_TEST_MAIN(MouseCapture)
#include "tst_mouse_capture.moc"

// Which pointer movements move the paddle: only those the window itself receives. An enabled
// widget or a shown panel keeps the movement; a disabled widget passes it to its parent; then a
// visible, enabled shape or label drawn on the window keeps it. Anything else moves the paddle.
#include "Window.h"

class MouseRouting : public QObject
{
    Q_OBJECT

private slots:
    void movementReachesTheWindow_data();
    void movementReachesTheWindow();
    void paddleIsHeldAtTheRightEdge_data();
    void paddleIsHeldAtTheRightEdge();
    void maximisedWindowMovesTheRightLimit();
};

namespace {

void OpenRulesPanel(TForm1 &form)
{
    form.Button9Click();
}
void ShowResultLabel(TForm1 &form)
{
    form.Rules.Controls.Set(game::Flag::TextVisible, true);
    form.Mirror();
}

constexpr int DesignPaddleLeft = 536;

} // namespace

void MouseRouting::movementReachesTheWindow_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QPoint>("point"); // client coordinates
    QTest::addColumn<bool>("paddleMoves");

    QTest::newRow("over the background") << &AsCreated << QPoint(300, 400) << true;
    QTest::newRow("over a brick") << &AsCreated << QPoint(1040, 80) << true;
    QTest::newRow("over the ball") << &AsCreated << QPoint(590, 530) << true;
    QTest::newRow("over the paddle") << &AsCreated << QPoint(540, 590) << true;
    QTest::newRow("over the icon") << &AsCreated << QPoint(20, 20) << true;
    QTest::newRow("over the engraved title") << &AsCreated << QPoint(70, 30) << true;
    QTest::newRow("over the disabled Пауза") << &AsCreated << QPoint(700, 630) << true;
    QTest::newRow("over the disabled >>, clear of Label2")
            << &AsCreated << QPoint(780, 640) << true;
    QTest::newRow("over the score display Edit1") << &AsCreated << QPoint(300, 640) << true;
    QTest::newRow("over Рахунок, Label9") << &AsCreated << QPoint(130, 640) << false;
    QTest::newRow("over the lives counter") << &AsCreated << QPoint(60, 645) << false;
    QTest::newRow("over the lives counter's circle") << &AsCreated << QPoint(36, 649) << false;
    QTest::newRow("over the empty Label2 beneath the disabled >>")
            << &AsCreated << QPoint(818, 640) << false;
    QTest::newRow("over the enabled Старт") << &AsCreated << QPoint(500, 640) << false;
    QTest::newRow("over the shown rules panel") << &OpenRulesPanel << QPoint(600, 400) << false;
    QTest::newRow("over a label in the shown rules panel")
            << &OpenRulesPanel << QPoint(560, 380) << false;
    QTest::newRow("where the rules panel is hidden") << &AsCreated << QPoint(600, 400) << true;
    QTest::newRow("over the shown result label") << &ShowResultLabel << QPoint(600, 240) << false;
    QTest::newRow("where the result label is hidden") << &AsCreated << QPoint(600, 240) << true;
    QTest::newRow("over the inner border") << &AsCreated << QPoint(-2, 400) << false;
}

void MouseRouting::movementReachesTheWindow()
{
    QFETCH(Setup, setup);
    QFETCH(QPoint, point);
    QFETCH(bool, paddleMoves);
    Window w;
    setup(w.Form());

    w.MoveTo(point);

    // The paddle's left edge goes to the pointer's column; its body goes with its hit line.
    QCOMPARE(w->Shape1->Left(), paddleMoves ? point.x() : DesignPaddleLeft);
    QCOMPARE(w->Shape22->Left(), w->Shape1->Left());
    QVERIFY(w.Errors().Texts.isEmpty());
}

void MouseRouting::paddleIsHeldAtTheRightEdge_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("paddleLeft");

    QTest::newRow("left edge") << 0 << 0;
    QTest::newRow("last column that fits the paddle") << 1120 << 1120;
    QTest::newRow("one column further") << 1121 << 1120;
    QTest::newRow("near the right edge") << 1230 << 1120;
}

void MouseRouting::paddleIsHeldAtTheRightEdge()
{
    QFETCH(int, column);
    QFETCH(int, paddleLeft);
    Window w;

    w.MoveTo({column, 400});

    QCOMPARE(w->Shape1->Left(), paddleLeft);
    QCOMPARE(w->Shape22->Left(), paddleLeft);
}

// Maximising grows the client area and with it the paddle's right limit; the limit is applied
// only when the pointer moves, never when the window changes size.
void MouseRouting::maximisedWindowMovesTheRightLimit()
{
    Window w;
    const QSize designed = w.Host().size();
    w.Host().resize(1926, 1086); // what a maximised window would be on a 1920 x 1080 desktop
    QCOMPARE(w->ClientWidth(), 1920);
    QCOMPARE(w->ClientHeight(), 1080);

    w.MoveTo({1900, 400});
    QCOMPARE(w->Shape1->Left(), 1920 - 113);

    w.Host().resize(designed);
    QCOMPARE(w->ClientWidth(), 1233);
    QCOMPARE(w->Shape1->Left(), 1920 - 113);
    w.MoveTo({1200, 400});
    QCOMPARE(w->Shape1->Left(), 1120);
    QCOMPARE(w->Shape22->Left(), 1120);
}

BRIXOTAL_TEST_MAIN(MouseRouting)
#include "tst_mouse_routing.moc"

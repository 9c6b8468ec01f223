// A whole game through the window: its own buttons clicked, the paddle moved by the pointer and
// the timers' handlers run tick by tick, and after every step the controls show what the rules
// left. Three lost balls end the game; eighteen bricks win the level, and Next level lays them out
// anew.
#include "Window.h"

class WholeGame : public QObject
{
    Q_OBJECT

private slots:
    void upToGameOver();
    void upToNextLevel();
};

namespace {

constexpr int TickLimit = 20000; // far more than either game needs

// One tick of each timer, as the platform runs them; the win check only while its timer is on.
void Tick(Window &w)
{
    w->Timer1Timer();
    if (w->Rules.Controls.Get(game::Flag::Timer2Enabled))
        w->Timer2Timer();
}

void PointerToColumn(Window &w, int x)
{
    w.Pointer().At = w->ClientOrigin() + QPoint(x, 300);
    w->FormMouseMove();
}

void StartEasyGame(Window &w)
{
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QVERIFY(w->GroupBox2->isVisible());
    QVERIFY(w->RadioButton1->isChecked());
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    QVERIFY(!w->GroupBox2->isVisible());
}

} // namespace

void WholeGame::upToGameOver()
{
    Window w;
    StartEasyGame(w);
    PointerToColumn(w, -500); // the paddle far out of the ball's way

    int relaunches = 0;
    for (int tick = 0; tick < TickLimit && !w->text->Visible(); ++tick) {
        Tick(w);
        if (w->Button4->isEnabled()) {
            QCOMPARE(w->Shape2->BoundsRect().topLeft(), QPoint(600, 530));
            QTest::mouseClick(w->Button4, Qt::LeftButton);
            ++relaunches;
        }
    }

    QCOMPARE(relaunches, 2);
    QVERIFY(w->text->Visible());
    QCOMPARE(w->text->Caption(), "Ви програли.Ваш рахунок - " + w->Edit1->text());
    QCOMPARE(w->Label1->Caption(), QStringLiteral("0"));
    QCOMPARE(w->Button1->text(), QStringLiteral("Старт"));
    QVERIFY(w->Button1->isEnabled());
    QVERIFY(!w->Button2->isEnabled());
    QVERIFY(!w->Button3->isEnabled());
    QVERIFY(!w->Button4->isEnabled());
    QCOMPARE(w->Shape2->BoundsRect(), QRect(600, 530, 33, 33));

    // "Старт" again: a fresh game with the bricks back where they stood.
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QVERIFY(!w->text->Visible());
    QCOMPARE(w->Label1->Caption(), QStringLiteral("3"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(w->Shape3->BoundsRect(), QRect(64, 144, 65, 17));
}

void WholeGame::upToNextLevel()
{
    Window w;
    StartEasyGame(w);

    const QString won = QStringLiteral("Ви виграли");
    for (int tick = 0; tick < TickLimit && !(w->text->Visible() && w->text->Caption() == won);
            ++tick) {
        PointerToColumn(w, w->Shape2->Left() - 40); // the paddle's middle under the ball
        Tick(w);
    }

    QVERIFY(w->text->Visible());
    QCOMPARE(w->text->Caption(), won);
    QCOMPARE(w->Edit1->text(), QStringLiteral("18"));
    QCOMPARE(w->Label1->Caption(), QStringLiteral("3"));
    QCOMPARE(w->Button1->text(), QStringLiteral("Наступний рівень"));
    QVERIFY(w->Button1->isEnabled());
    QVERIFY(!w->Button2->isEnabled());
    QCOMPARE(w->Shape2->BoundsRect().topLeft(), QPoint(600, 530));
    for (ui::Shape *brick : {w->Shape3, w->Shape11, w->Shape20})
        QCOMPARE(brick->BoundsRect().size(), QSize(0, 0));

    QTest::mouseClick(w->Button1, Qt::LeftButton); // Next level
    QVERIFY(!w->text->Visible());
    QVERIFY(!w->Button1->isEnabled());
    QVERIFY(w->Button4->isEnabled());
    QVERIFY(!w->Timer2->Enabled());
    for (ui::Shape *brick : {w->Shape3, w->Shape4, w->Shape5, w->Shape6, w->Shape7, w->Shape8,
                 w->Shape9, w->Shape10, w->Shape11, w->Shape12, w->Shape13, w->Shape14, w->Shape15,
                 w->Shape16, w->Shape17, w->Shape18, w->Shape19, w->Shape20}) {
        const QRect r = brick->BoundsRect();
        QCOMPARE(r.size(), QSize(65, 17));
        QVERIFY2(r.left() >= 70 && r.left() < 1030 && r.top() >= 70 && r.top() < 200,
                qPrintable(brick->Name()));
    }

    QTest::mouseClick(w->Button4, Qt::LeftButton); // ">>" launches the ball again
    Tick(w);
    QCOMPARE(w->Shape2->BoundsRect().topLeft(), QPoint(606, 522));
    QVERIFY(w->Button2->isEnabled());
    QCOMPARE(w->Edit1->text(), QStringLiteral("18"));
}

BRIXOTAL_TEST_MAIN(WholeGame)
#include "tst_game.moc"

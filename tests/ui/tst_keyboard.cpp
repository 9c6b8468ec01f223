// The platform's keyboard handling, which is all the keyboard the game has: the first focus on
// "Старт"; Tab and Shift+Tab through the controls that can take the focus in tab order, a panel's
// controls in the panel's place, wrapping, and of two radio buttons only through the checked one;
// the arrows among the focused control's siblings, a shown panel among them;
// Enter and Space press the focused button; a focused button that is disabled leaves the focus on
// the window itself, also when the same handler enables it again.
#include "Window.h"

class Keyboard : public QObject
{
    Q_OBJECT

private slots:
    void firstFocusIsOnStart();
    void focusMoves_data();
    void focusMoves();
    void keyPressesFocusedStart_data();
    void keyPressesFocusedStart();
    void spaceChecksFocusedRadioButton();
    void lastBallLostTakesFocusFromStart_data();
    void lastBallLostTakesFocusFromStart();
};

namespace {

// All three panels shown: the author and rules panels opened, and Start showing the difficulty
// panel (and disabling "Старт").
void AllPanelsShown(TForm1 &form)
{
    form.Button6Click();
    form.Button9Click();
    form.Button1Click();
}

void DifficultyShown(TForm1 &form)
{
    form.Button1Click();
}

// Every panel shown, and the unchecked radio button has once had the focus.
void UncheckedRadioFocusedByArrow(TForm1 &form)
{
    AllPanelsShown(form);
    form.RadioButton1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(form.window()->windowHandle(), Qt::Key_Down);
}

void UncheckedRadioPressedAndLeft(TForm1 &form)
{
    AllPanelsShown(form);
    QTest::mousePress(form.RadioButton2, Qt::LeftButton);
    QTest::mouseRelease(form.RadioButton2, Qt::LeftButton, {}, QPoint(-40, -40));
}

} // namespace

void Keyboard::firstFocusIsOnStart()
{
    Window w;
    QVERIFY(w.Activate());
    // Edit1 comes first in tab order, but it is disabled.
    QCOMPARE(FocusName(), QStringLiteral("Button1"));
}

void Keyboard::focusMoves_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("path");

    const int none = Qt::NoModifier;
    QTest::newRow("Tab at start, past the disabled buttons")
            << &AsCreated << "Button1" << int(Qt::Key_Tab) << none
            << QStringList {"Button5", "Button6", "Button9", "Button1"};
    QTest::newRow("Shift+Tab at start")
            << &AsCreated << "Button1" << int(Qt::Key_Tab) << int(Qt::ShiftModifier)
            << QStringList {"Button9", "Button6", "Button5", "Button1"};
    // The unchecked radio button is not a tab stop.
    QTest::newRow("Tab with every panel shown")
            << &AllPanelsShown << "Button5" << int(Qt::Key_Tab) << none
            << QStringList {"Button7", "Button8", "RadioButton1", "Button10", "Button5"};
    QTest::newRow("Shift+Tab with every panel shown")
            << &AllPanelsShown << "Button5" << int(Qt::Key_Tab) << int(Qt::ShiftModifier)
            << QStringList {"Button10", "RadioButton1", "Button8", "Button7", "Button5"};
    QTest::newRow("Right among the window's controls")
            << &AsCreated << "Button1" << int(Qt::Key_Right) << none
            << QStringList {"Button5", "Button6", "Button9", "Button1"};
    QTest::newRow("Up among the window's controls")
            << &AsCreated << "Button1" << int(Qt::Key_Up) << none
            << QStringList {"Button9", "Button6", "Button5", "Button1"};
    // Arrows stay inside the panel and reach the radio button that is not a tab stop.
    QTest::newRow("Down inside the difficulty panel")
            << &AllPanelsShown << "Button8" << int(Qt::Key_Down) << none
            << QStringList {"RadioButton1", "RadioButton2", "Button8"};
    QTest::newRow("Left inside the difficulty panel")
            << &AllPanelsShown << "Button8" << int(Qt::Key_Left) << none
            << QStringList {"RadioButton2", "RadioButton1", "Button8"};
    // A shown panel is one of the window's controls for the arrows, though no tab stop; Tab and
    // Shift+Tab go on from it as from its place in the tab order.
    QTest::newRow("Right from Автор to the shown panel")
            << &DifficultyShown << "Button6" << int(Qt::Key_Right) << none
            << QStringList {"GroupBox2", "Button9", "Button5", "Button6"};
    QTest::newRow("Left from Правила гри to the shown panel")
            << &DifficultyShown << "Button9" << int(Qt::Key_Left) << none
            << QStringList {"GroupBox2", "Button6", "Button5", "Button9"};
    QTest::newRow("Tab from the shown panel")
            << &DifficultyShown << "GroupBox2" << int(Qt::Key_Tab) << none
            << QStringList {"Button8", "RadioButton1", "Button9", "Button5", "Button6"};
    QTest::newRow("Shift+Tab from the shown panel")
            << &DifficultyShown << "GroupBox2" << int(Qt::Key_Tab) << int(Qt::ShiftModifier)
            << QStringList {"Button6", "Button5", "Button9", "RadioButton1", "Button8"};
    // Only the checked radio button is a tab stop, also after the other one has had the focus.
    QTest::newRow("Tab after an arrow focused the unchecked radio button")
            << &UncheckedRadioFocusedByArrow << "Button5" << int(Qt::Key_Tab) << none
            << QStringList {"Button7", "Button8", "RadioButton1", "Button10", "Button5"};
    QTest::newRow("Shift+Tab after a press on the unchecked radio button was let go elsewhere")
            << &UncheckedRadioPressedAndLeft << "Button5" << int(Qt::Key_Tab)
            << int(Qt::ShiftModifier)
            << QStringList {"Button10", "RadioButton1", "Button8", "Button7", "Button5"};
}

void Keyboard::focusMoves()
{
    QFETCH(Setup, setup);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, path);
    Window w;
    QVERIFY(w.Activate());
    setup(w.Form());
    w->findChild<QWidget *>(from)->setFocus(Qt::OtherFocusReason);

    QStringList visited;
    for (qsizetype i = 0; i < path.size(); ++i) {
        w.Key(static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        visited << FocusName();
    }

    QCOMPARE(visited, path);
}

void Keyboard::keyPressesFocusedStart_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void Keyboard::keyPressesFocusedStart()
{
    QFETCH(int, key);
    Window w;
    QVERIFY(w.Activate());
    QCOMPARE(FocusName(), QStringLiteral("Button1"));

    w.Key(static_cast<Qt::Key>(key));

    // Start ran: the difficulty panel is shown and "Старт" is disabled...
    QVERIFY(w->GroupBox2->isVisible());
    QVERIFY(!w->Button1->isEnabled());
    // ...and the focus rests on the window, so a second press does nothing.
    QCOMPARE(FocusName(), QStringLiteral("Form1"));
    w.Key(Qt::Key_Space);
    QVERIFY(w->GroupBox2->isVisible());
    // Tab goes on to the first control that can take the focus.
    w.Key(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("Button5"));
}

void Keyboard::spaceChecksFocusedRadioButton()
{
    Window w;
    QVERIFY(w.Activate());
    w->Button1Click();
    w->RadioButton2->setFocus(Qt::OtherFocusReason);

    w.Key(Qt::Key_Space);
    QVERIFY(w->RadioButton2->isChecked());
    QVERIFY(!w->RadioButton1->isChecked());

    // The rules read the choice: "Ввести швидкість" launches at the hard steps.
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    QCOMPARE(w->Rules.BallDX, 10.0f);
    QCOMPARE(w->Rules.BallDY, -12.0f);
}

void Keyboard::lastBallLostTakesFocusFromStart_data()
{
    keyPressesFocusedStart_data(); // the keys that press a focused button
}

// The movement tick that loses the last ball disables "Старт" and enables it again at game over;
// the focus it held stays on the window, so a key pressed then starts no game.
void Keyboard::lastBallLostTakesFocusFromStart()
{
    QFETCH(int, key);
    Window w;
    QVERIFY(w.Activate());
    // "Старт" enabled at one life. In play: a Start while paused leaves the difficulty panel open,
    // Continue and two lost balls bring the lives to one, and then the difficulty is confirmed.
    w->Button1Click();
    w->Rules.Lives = 1;
    w->Button8Click();
    w->Button1->setFocus(Qt::OtherFocusReason);
    QCOMPARE(FocusName(), QStringLiteral("Button1"));
    w->Rules.BallY = 641;
    w->Rules.BallDY = 6;

    w->Timer1Timer();

    QCOMPARE(w->Rules.Lives, 0.0);
    QVERIFY(w->Button1->isEnabled());
    QVERIFY(w->text->Visible());
    QCOMPARE(FocusName(), QStringLiteral("Form1"));
    w.Key(static_cast<Qt::Key>(key));
    QVERIFY(!w->GroupBox2->isVisible());
    QVERIFY(w->text->Visible());
    // Tab brings the focus back to "Старт", the first control that can take it.
    w.Key(Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("Button1"));
}

BRIXOTAL_TEST_MAIN(Keyboard)
#include "tst_keyboard.moc"

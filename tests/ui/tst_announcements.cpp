// What a listener is told as the game goes on: after a handler that changed what a sighted player
// sees, one notification says what happened, with a panel's text when it opened. Each action goes
// the player's way, a click on the button or a tick of the running timers; a point scored and a
// moved paddle are not told. The notification is read as the platform's bridge reads it; that a
// screen reader speaks it is checked in tests/e2e/screen_reader.py.
#include "Window.h"
#include "form/Announcements.h"

#include <QAccessible>

namespace {

// The newest notification of the window, or nullptr.
QAccessibleInterface *Newest(TForm1 &form)
{
    QAccessibleInterface *client = QAccessible::queryAccessibleInterface(&form.Client());
    QAccessibleInterface *last = client->child(client->childCount() - 1);
    return last && last->role() == QAccessible::Notification ? last : nullptr;
}

// What the window told last: what happened, then its details after a bar.
QString Told(TForm1 &form)
{
    QAccessibleInterface *told = Newest(form);
    if (!told)
        return QStringLiteral("nothing");
    const QString details = told->text(QAccessible::Description);
    return told->text(QAccessible::Name) + (details.isEmpty() ? QString() : " | " + details);
}

void Click(ui::Button *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void Launched(TForm1 &f)
{
    Click(f.Button1);
    Click(f.Button8);
}

// The next movement tick takes the ball below the bottom edge.
void BallFalling(TForm1 &f)
{
    Launched(f);
    f.RunRules([](game::Game &g) {
        g.BallX = 300;
        g.BallY = 670;
        g.BallDY = 8;
    });
}

// Counts the ticks of both timers from now on.
class TickCount
{
public:
    explicit TickCount(TForm1 &form)
    {
        for (ui::Timer *timer : {form.Timer1, form.Timer2}) {
            QObject::connect(timer->findChild<QTimer *>(), &QTimer::timeout, &context_,
                    [this] { ++ticks_; });
        }
    }
    int Ticks() const { return ticks_; }

private:
    QObject context_;
    int ticks_ = 0;
};

} // namespace

class Announcements : public QObject
{
    Q_OBJECT

private slots:
    void toldOnce_data();
    void toldOnce();
    void pointsAndThePaddleAreNotTold();
};

void Announcements::toldOnce_data()
{
    QTest::addColumn<Setup>("before");
    QTest::addColumn<Setup>("action");
    QTest::addColumn<QString>("told");

    // clang-format off
    QTest::newRow("Старт") << Setup(AsCreated) << Setup([](TForm1 &f) { Click(f.Button1); })
        << "Складність відкрито. | Виберіть швидкість, Просто чи Складно, і натисніть Ввести швидкість.";
    QTest::newRow("Ввести швидкість") << Setup([](TForm1 &f) { Click(f.Button1); })
        << Setup([](TForm1 &f) { Click(f.Button8); }) << "Складність закрито. М'яч у грі.";
    QTest::newRow("Пауза") << Setup(Launched) << Setup([](TForm1 &f) { Click(f.Button2); })
        << "Гру призупинено.";
    QTest::newRow("Продовжити") << Setup([](TForm1 &f) { Launched(f); Click(f.Button2); })
        << Setup([](TForm1 &f) { Click(f.Button3); }) << "Гру продовжено.";
    QTest::newRow("Правила гри") << Setup(AsCreated) << Setup([](TForm1 &f) { Click(f.Button9); })
        << "Правила гри відкрито. | Для того, що рухати платформою, рухайте мишкою вліво-вправо. Відбивайте м'яч.";
    QTest::newRow("х of the rules") << Setup([](TForm1 &f) { Click(f.Button9); })
        << Setup([](TForm1 &f) { Click(f.Button10); }) << "Правила гри закрито.";
    QTest::newRow("Автор") << Setup(AsCreated) << Setup([](TForm1 &f) { Click(f.Button6); })
        << "Про автора відкрито. | Автор проекту - Кварельдин. Зоранталь.";
    QTest::newRow("х of the author's") << Setup([](TForm1 &f) { Click(f.Button6); })
        << Setup([](TForm1 &f) { Click(f.Button7); }) << "Про автора закрито.";
    QTest::newRow("a lost ball") << Setup(BallFalling) << Setup(AsCreated)
        << "М'яч втрачено. Залишилось м'ячів 2.";
    QTest::newRow(">>") << Setup([](TForm1 &f) {
            BallFalling(f);
            QTRY_VERIFY(f.Button4->isEnabled());
        }) << Setup([](TForm1 &f) { Click(f.Button4); }) << "М'яч у грі.";
    QTest::newRow("the last ball") << Setup([](TForm1 &f) { BallFalling(f); f.Rules.Lives = 1; f.Rules.Score = 7; })
        << Setup(AsCreated) << "Ви програли. Ваш рахунок 7.";
    QTest::newRow("a won level") << Setup([](TForm1 &f) { Launched(f); f.Rules.Score = 18; })
        << Setup(AsCreated) << "Ви виграли. Рахунок 18.";
    QTest::newRow("Наступний рівень") << Setup([](TForm1 &f) {
            Launched(f);
            f.Rules.Score = 18;
            QTRY_VERIFY(f.text->Visible());
        }) << Setup([](TForm1 &f) { Click(f.Button1); }) << "Новий рівень.";
    // clang-format on
}

// The action is a click, or nothing where the running timers bring the change; then exactly one
// notification more is there, saying it.
void Announcements::toldOnce()
{
    QFETCH(Setup, before);
    QFETCH(Setup, action);
    QFETCH(QString, told);
    Window w(Ticks::Running);
    before(w.Form());
    QAccessibleInterface *earlier = Newest(w.Form());
    action(w.Form());
    QTRY_VERIFY(Newest(w.Form()) != earlier);
    QCOMPARE(Told(w.Form()), told);
    // A tick that leaves the game as it stands tells nothing: the timers may tick a few times
    // before they sleep, sooner than a look at the newest notification below could see.
    const ui::Scene now = ui::SceneOf(w.Form());
    QCOMPARE(ui::NewsOf(w.Form(), now, now).What, QString());
    // Nothing more follows while the game stands as it is now, though the win check of a won
    // level finds it won at every tick. At rest the timers sleep once a tick of each running one
    // has found nothing to change, and tick no more.
    QAccessibleInterface *newest = Newest(w.Form());
    const TickCount ticks(w.Form());
    const auto asleep = [](const ui::Timer *timer) { return timer->Asleep() || !timer->Enabled(); };
    QTRY_VERIFY(ticks.Ticks() >= 10 || (asleep(w->Timer1) && asleep(w->Timer2)));
    QCOMPARE(Newest(w.Form()), newest);
}

void Announcements::pointsAndThePaddleAreNotTold()
{
    Window w(Ticks::Running);
    QAccessibleInterface *earlier = Newest(w.Form());
    w.MoveTo({300, 590});
    w->RunRules([](game::Game &g) {
        g.BallX = 560; // the next tick knocks out Shape9
        g.BallY = 80;
    });
    QTRY_COMPARE(w->Edit1->text(), QStringLiteral("1"));
    w.MoveTo({700, 590});
    QCOMPARE(w->Shape22->Left(), 700);
    QCOMPARE(Newest(w.Form()), earlier);
}

BRIXOTAL_TEST_MAIN(Announcements)
#include "tst_announcements.moc"

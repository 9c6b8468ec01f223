// The window drawn smaller wherever the desktop gives it less room than designed, and whole again
// once the room returns. The rules read the client size, so it stays exactly as designed at every
// factor, when shown, after maximise and restore and after the factor changes; maximised, the
// window inside fills the room as a maximised window fills the screen; Tab and Shift+Tab go round
// as they do at full size; nothing scrolls; and at full size the window's controls are ordinary
// widgets again.
#include "platform/HostWindow.h"
#include "platform/ScreenFit.h"
#include "Window.h"

#include <QKeySequence>
#include <QWheelEvent>
#include <QWindow>

class DrawnSmaller : public QObject
{
    Q_OBJECT

private slots:
    void clientIsExactAtEveryFactor_data();
    void clientIsExactAtEveryFactor();
    void maximisedFillsAndRestoredIsExact_data();
    void maximisedFillsAndRestoredIsExact();
    void factorFollowsTheRoomGiven();
    void wholeAgainWhenTheRoomReturns();
    void tabGoesRound_data();
    void tabGoesRound();
    void nothingScrolls_data();
    void nothingScrolls();
};

namespace {

const QSize Design = TForm1::DesignWindow().size();
const QSize Client(game::DesignClientWidth, game::DesignClientHeight);

QSize ClientSize(Window &w)
{
    return {w->ClientWidth(), w->ClientHeight()};
}

// The control that has the keyboard focus in the main window. Drawn smaller, the view that draws
// it has the application's focus, and passes the keys on to that control.
QString Focused(Window &w)
{
    const QWidget *focus = w->focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Where the paddle stops with the pointer far to the right: the client width less its own.
int PaddleLimit(Window &w)
{
    w.Pointer().At = w->ClientOrigin() + QPoint(5000, 0);
    w->FormMouseMove();
    return w->Rules.Controls.Get(game::Shape::Shape1).Left;
}

// The window system gives the window another size, as a window manager or another client can.
bool Give(Window &w, QSize size)
{
    w.Host().windowHandle()->resize(size);
    return QTest::qWaitFor([&] { return w.Host().size() == size; });
}

// Whether `inner` pixels of the window, drawn at `factor`, cover `room` pixels of the screen to
// the last one and reach no more than one of the window's pixels beyond.
bool Covers(int inner, double factor, int room)
{
    return inner * factor >= room && (inner - 1) * factor < room;
}

void Factors()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("0.50, the smallest") << 0.50;
    QTest::newRow("0.51") << 0.51;
    QTest::newRow("0.67") << 0.67;
    QTest::newRow("0.79: 1024 x 576 screen") << 0.79;
    QTest::newRow("0.80") << 0.80;
    QTest::newRow("0.82: 1024 x 768, task bar 40") << 0.82;
    QTest::newRow("0.95: 1280 x 680 work area") << 0.95;
    QTest::newRow("0.99") << 0.99;
}

} // namespace

void DrawnSmaller::clientIsExactAtEveryFactor_data()
{
    Factors();
}

void DrawnSmaller::clientIsExactAtEveryFactor()
{
    QFETCH(double, factor);
    Window w(Ticks::Held, factor);
    QCOMPARE(w.Host().size(), ui::DrawnSize(Design, factor));
    QCOMPARE(w.Host().Factor(), factor);
    QCOMPARE(ClientSize(w), Client);
    QCOMPARE(PaddleLimit(w), 1120);
}

void DrawnSmaller::maximisedFillsAndRestoredIsExact_data()
{
    Factors();
}

void DrawnSmaller::maximisedFillsAndRestoredIsExact()
{
    QFETCH(double, factor);
    Window w(Ticks::Held, factor);
    const QSize normal = w.Host().size();

    w.Host().showMaximized();
    QVERIFY(QTest::qWaitFor([&] { return w.Host().size() != normal; }));
    // The window inside covers the room to its last screen pixel and reaches no more than one of
    // its own pixels beyond, as a maximised window fills the screen.
    const QSize room = w.Host().size();
    const QSize inner = w.Form().size();
    const double drawn = w.Host().Factor();
    QVERIFY2(Covers(inner.width(), drawn, room.width()),
            qPrintable(QStringLiteral("%1 wide at %2 in %3")
                               .arg(inner.width())
                               .arg(drawn)
                               .arg(room.width())));
    QVERIFY2(Covers(inner.height(), drawn, room.height()),
            qPrintable(QStringLiteral("%1 high at %2 in %3")
                               .arg(inner.height())
                               .arg(drawn)
                               .arg(room.height())));
    QVERIFY(ClientSize(w).width() >= Client.width() && ClientSize(w).height() >= Client.height());
    QCOMPARE(PaddleLimit(w), w.Form().ClientWidth() - 113);

    w.Host().showNormal();
    QVERIFY(QTest::qWaitFor([&] { return w.Host().size() == normal; }));
    QCOMPARE(w.Host().Factor(), factor);
    QCOMPARE(ClientSize(w), Client);
    QCOMPARE(PaddleLimit(w), 1120);
}

void DrawnSmaller::factorFollowsTheRoomGiven()
{
    Window w(Ticks::Held, 0.80);
    for (const double factor : {0.60, 0.95, 0.51, 0.80}) {
        QVERIFY(Give(w, ui::DrawnSize(Design, factor)));
        QCOMPARE(w.Host().Factor(), factor);
        QCOMPARE(ClientSize(w), Client);
        QCOMPARE(PaddleLimit(w), 1120);
    }
}

void DrawnSmaller::wholeAgainWhenTheRoomReturns()
{
    Window w;
    QCOMPARE(w.Host().Factor(), 1.0);
    QCOMPARE(w.Form().parentWidget(), &w.Host());
    QVERIFY(!w.Form().graphicsProxyWidget());
    const QImage whole = w.Form().Client().grab().toImage();

    // A window manager's tile, or another client's request: less height than designed.
    QVERIFY(Give(w, {1239, 499}));
    QCOMPARE(w.Host().Factor(), 0.72);
    QVERIFY(w.Form().graphicsProxyWidget());
    QVERIFY(ClientSize(w).width() >= Client.width() && ClientSize(w).height() >= Client.height());

    QVERIFY(Give(w, Design));
    QCOMPARE(w.Host().Factor(), 1.0);
    // An ordinary child widget of the window again, drawing what it drew before.
    QVERIFY(!w.Form().graphicsProxyWidget());
    QCOMPARE(w.Form().parentWidget(), &w.Host());
    QVERIFY(w.Form().isVisible());
    QCOMPARE(ClientSize(w), Client);
    QCOMPARE(w.Form().Client().grab().toImage(), whole);
    QCOMPARE(PaddleLimit(w), 1120);
}

void DrawnSmaller::tabGoesRound_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("path");

    const QStringList forward {"Button5", "Button6", "Button9", "Button1", "Button5"};
    const QStringList back {"Button9", "Button6", "Button5", "Button1", "Button9"};
    QTest::newRow("Tab at full size") << 1.0 << int(Qt::NoModifier) << forward;
    QTest::newRow("Shift+Tab at full size") << 1.0 << int(Qt::ShiftModifier) << back;
    QTest::newRow("Tab drawn at 0.80") << 0.80 << int(Qt::NoModifier) << forward;
    QTest::newRow("Shift+Tab drawn at 0.80") << 0.80 << int(Qt::ShiftModifier) << back;
}

void DrawnSmaller::tabGoesRound()
{
    QFETCH(double, factor);
    QFETCH(int, modifiers);
    QFETCH(QStringList, path);
    Window w(Ticks::Held, factor);
    QVERIFY(w.Activate());
    QCOMPARE(Focused(w), QStringLiteral("Button1"));
    QStringList seen;
    for (qsizetype i = 0; i < path.size(); ++i) {
        w.Key(Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        seen << Focused(w);
    }
    QCOMPARE(seen, path);
}

void DrawnSmaller::nothingScrolls_data()
{
    Factors();
}

// The window has nothing that scrolls: the wheel, and the keys that scroll where something does,
// leave the picture where it is, also while the focus rests on the window itself.
void DrawnSmaller::nothingScrolls()
{
    QFETCH(double, factor);
    Window w(Ticks::Held, factor);
    w->Button1Click(); // Start disables "Старт", and the focus rests on the window
    QCOMPARE(w->focusWidget(), &w.Form());
    const QImage before = w.Host().grab().toImage();
    QWindow *native = w.Host().windowHandle();
    const QPointF over(w.Host().width() / 2, w.Host().height() / 2); // the playfield's background

    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End,
                 Qt::Key_Up, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Home}) {
        w.Key(key);
        QVERIFY2(w.Host().grab().toImage() == before, qPrintable(QKeySequence(key).toString()));
    }
    for (const QPoint turn : {QPoint(0, -120), QPoint(-120, 0), QPoint(0, 120), QPoint(120, 0)}) {
        QWheelEvent wheel(over, native->mapToGlobal(over), {}, turn, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(native, &wheel);
        QVERIFY2(w.Host().grab().toImage() == before,
                qPrintable(QStringLiteral("wheel %1, %2").arg(turn.x()).arg(turn.y())));
    }
}

BRIXOTAL_TEST_MAIN(DrawnSmaller)
#include "tst_drawn_smaller.moc"

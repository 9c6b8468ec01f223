// The program shows its window's frame before it loads the fonts and makes the controls, so that
// the window is on screen sooner. Opened so, the window must be the one made whole: nothing painted
// before its controls stand, the same controls shown, the same picture and the same Tab order.
#include "Window.h"

class Opening : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsPaintedWhileTheWindowIsMade();
    void frameFirstIsTheWholeWindow();
};

namespace {

// Counts the paint events that any widget receives while it lives.
class PaintCounter final : public QObject
{
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;

    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Each windowed control by name, with whether it is shown.
QStringList Shown(const TForm1 &form)
{
    QStringList shown;
    for (const QWidget *w : form.findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty())
            shown << w->objectName() + (w->isVisible() ? QStringLiteral(" shown") : QString());
    }
    shown.sort();
    return shown;
}

// The controls that Tab visits from the first one, in order.
QStringList TabOrder(const TForm1 &form)
{
    QStringList order;
    const QWidget *start = form.Button1;
    const QWidget *w = start;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != start);
    return order;
}

// What a window opened so shows once it is on screen, each window alone: the active window draws
// the focus on its first control.
struct Seen
{
    QStringList Controls;
    QStringList Tabs;
    QImage Picture;
};

Seen Open(TForm1::Opening opening)
{
    TForm1 form(std::make_unique<FakePointer>(), opening);
    form.Timer1->SetEnabled(false);
    form.Timer2->SetEnabled(false);
    form.show(); // a window opened frame first is shown already, and stays as it is
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("The window was not exposed");
    PaintPending();
    return {Shown(form), TabOrder(form), form.Client().grab().toImage()};
}

} // namespace

void Opening::nothingIsPaintedWhileTheWindowIsMade()
{
    PaintCounter counter;
    const auto form =
            std::make_unique<TForm1>(std::make_unique<FakePointer>(), TForm1::Opening::FrameFirst);
    QVERIFY(form->isVisible());
    QCOMPARE(counter.Paints, 0);
    // The counter sees paints at all: the first one comes with the event loop.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    PaintPending();
    QVERIFY(counter.Paints > 0);
}

void Opening::frameFirstIsTheWholeWindow()
{
    const Seen whole = Open(TForm1::Opening::Whole);
    const Seen frameFirst = Open(TForm1::Opening::FrameFirst);

    QVERIFY(whole.Controls.contains(QStringLiteral("Button1 shown")));
    QCOMPARE(frameFirst.Controls, whole.Controls);
    QCOMPARE(frameFirst.Tabs, whole.Tabs);
    QVERIFY(!whole.Picture.isNull());
    QCOMPARE(frameFirst.Picture, whole.Picture);
}

BRIXOTAL_TEST_MAIN(Opening)
#include "tst_opening.moc"

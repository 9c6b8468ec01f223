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

// The window that holds the main window shown bare before the main window is made in it, as the
// program opens it, or shown once the main window stands.
Seen Open(bool frameFirst)
{
    ui::HostWindow window(TForm1::DesignCaption(), TForm1::DesignWindow(), 1.0);
    if (frameFirst)
        window.show();
    auto made = std::make_unique<TForm1>(std::make_unique<FakePointer>());
    TForm1 &form = *made;
    form.Timer1->SetEnabled(false);
    form.Timer2->SetEnabled(false);
    window.Hold(std::move(made));
    window.show(); // a window shown frame first is shown already, and stays as it is
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("The window was not exposed");
    PaintPending();
    return {Shown(form), TabOrder(form), form.Client().grab().toImage()};
}

} // namespace

void Opening::nothingIsPaintedWhileTheWindowIsMade()
{
    PaintCounter counter;
    ui::HostWindow window(TForm1::DesignCaption(), TForm1::DesignWindow(), 1.0);
    window.show();
    QVERIFY(window.isVisible());
    window.Hold(std::make_unique<TForm1>(std::make_unique<FakePointer>()));
    QCOMPARE(counter.Paints, 0);
    // The counter sees paints at all: the first one comes with the event loop.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintPending();
    QVERIFY(counter.Paints > 0);
}

void Opening::frameFirstIsTheWholeWindow()
{
    const Seen whole = Open(false);
    const Seen frameFirst = Open(true);

    QVERIFY(whole.Controls.contains(QStringLiteral("Button1 shown")));
    QCOMPARE(frameFirst.Controls, whole.Controls);
    QCOMPARE(frameFirst.Tabs, whole.Tabs);
    QVERIFY(!whole.Picture.isNull());
    QCOMPARE(frameFirst.Picture, whole.Picture);
}

BRIXOTAL_TEST_MAIN(Opening)
#include "tst_opening.moc"

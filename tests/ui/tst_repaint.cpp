// Repainting costs only what changed: a movement tick repaints the ball's old and new rectangles
// and nothing else, and a value set to what it already is repaints nothing. Both tests deliver
// every pending paint before they look, so a paint cannot arrive after the check: the first test
// shows that delivering them paints, which is what makes the second one's "nothing" mean nothing.
#include "Window.h"

class Repaint : public QObject
{
    Q_OBJECT

private slots:
    void tickRepaintsTheBallsTwoPlaces();
    void unchangedValuesRepaintNothing();
};

namespace {

// The regions that the client surface is asked to paint.
class PaintSpy final : public QObject
{
public:
    explicit PaintSpy(QWidget &watched)
    {
        PaintPending(); // what the window asked for so far is not counted
        watched.installEventFilter(this);
    }
    QRegion Painted;
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            Painted += static_cast<QPaintEvent *>(event)->region();
            ++Paints;
        }
        return false;
    }
};

} // namespace

void Repaint::tickRepaintsTheBallsTwoPlaces()
{
    Window w;
    PaintSpy spy(w->Client());

    w->Timer1Timer(); // from the design place 576, 520 to the start point 600, 530

    PaintPending();
    QVERIFY(spy.Paints > 0);
    QCOMPARE(spy.Painted, QRegion(576, 520, 33, 33) + QRegion(600, 530, 33, 33));
}

void Repaint::unchangedValuesRepaintNothing()
{
    Window w;
    w->Timer1Timer();
    PaintSpy spy(w->Client());

    w->Timer1Timer(); // the ball at rest stays where it is
    w->Timer2Timer(); // the win check finds nothing to do
    w.MoveTo({w->Shape1->Left(), 300}); // the paddle is already there
    w->Rules.Controls.Set(game::Text::Edit1Text, "0"); // the score shown already
    w->Mirror();
    PaintPending();

    QCOMPARE(spy.Paints, 0);
}

BRIXOTAL_TEST_MAIN(Repaint)
#include "tst_repaint.moc"

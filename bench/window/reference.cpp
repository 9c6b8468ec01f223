// The yardstick for the game window's cost: a bare Qt window with the game's client size that moves
// one 33 x 33 white circle every 10 ms among 18 standing bricks, repainting only where the circle
// was and where it is. Five buttons and a label along the bottom make it find, measure and draw
// text as any such window does, so that its start-up is a fair one to compare with. The ball bounces off the four edges by itself, and the ticks are logged as
// the game logs them (BRIXOTAL_TICK_LOG), so that one script measures both the same way. With
// --at-rest it is the bare window alone: no timer, nothing moves.
#include "form/TickLog.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

class Playfield final : public QWidget
{
public:
    explicit Playfield(bool atRest)
    {
        setWindowTitle(QStringLiteral("Reference"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(1233, 679);
        resize(1233, 679);
        move(115, 17); // where the game's client area stands
        for (int i = 0; i < 18; ++i)
            bricks_[i] = QRect(64 + 120 * (i % 9), 72 + 72 * (i / 9), 65, 17);
        const char *const captions[] = {"Старт", "Пауза", "Продовжити", "Автор", "Вихід"};
        int left = 424;
        for (const char *caption : captions) {
            auto *button = new QPushButton(QString::fromUtf8(caption), this);
            button->setGeometry(left, 624, 120, 49);
            left += 122;
        }
        auto *label = new QLabel(QStringLiteral("Рахунок"), this);
        label->setGeometry(120, 632, 144, 37);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        if (!atRest)
            timer_.start(10);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(215, 228, 242));
        painter.setPen(Qt::black);
        for (const QRect &brick : bricks_) {
            if (brick.intersects(event->rect())) {
                painter.setBrush(QColor(0, 128, 128));
                painter.drawRect(brick.adjusted(0, 0, -1, -1));
            }
        }
        painter.setBrush(Qt::white);
        painter.drawEllipse(ball_.adjusted(0, 0, -1, -1));
    }

private:
    void Tick()
    {
        ui::TickLog::Record();
        const QRect old = ball_;
        ball_.translate(dx_, dy_);
        if (ball_.left() < 0 || ball_.right() >= width())
            dx_ = -dx_;
        if (ball_.top() < 0 || ball_.bottom() >= height())
            dy_ = -dy_;
        update(old);
        update(ball_);
    }

    QRect bricks_[18];
    QRect ball_ {600, 530, 33, 33};
    int dx_ = 6;
    int dy_ = -8;
    QTimer timer_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Playfield playfield(QApplication::arguments().contains(QStringLiteral("--at-rest")));
    playfield.show();
    return QApplication::exec();
}
